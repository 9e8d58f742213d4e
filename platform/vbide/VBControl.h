#pragma once
// One control on a designer, as its `Begin <library>.<class> <name>` line and `Index` property give it.
#include <string>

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

private:
    friend class VBComponent;
    void SetName(std::string name) { name_ = std::move(name); }

    std::string name_;
    std::string progId_;
    long index_;
};

}  // namespace vbide
