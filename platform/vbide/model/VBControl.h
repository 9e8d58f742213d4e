#pragma once
// One control on a designer, as its `Begin <library>.<class> <name>` line and `Index` property give it.
#include <memory>
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class VBControl {
public:
    // `index` is -1 for a control that is not part of a control array.
    VBControl(std::string name, std::string progId, long index);

    const std::string& Name() const { return name_; }
    // The class without its library ("CommandButton" for `VB.CommandButton`).
    std::string ClassName() const;
    // The class as the file names it ("VB.CommandButton", "MSComctlLib.ListView").
    const std::string& ProgId() const { return progId_; }
    // The element number in its control array; error 343 for a control that is not in an array.
    long Index() const;
    bool IsInArray() const noexcept { return index_ >= 0; }
    // The designer that holds the control; nullptr for a control on no designer, or once its
    // component is gone.
    DesignerPtr Parent() const;

private:
    friend class VBComponent;
    friend class Designer;
    void SetName(std::string name) { name_ = std::move(name); }

    std::string name_;
    std::string progId_;
    long index_;
    // The component rather than its designer: the designer is made after its controls and cannot
    // hand out a link to itself while it is being made.
    std::weak_ptr<VBComponent> holder_;
};

}  // namespace vbide
