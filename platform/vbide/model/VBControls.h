#pragma once
// The controls of a designer, every nesting level flattened in file order (which is the z-order the
// designer block gives them); menus are controls too.  The designer's own root object is not one.
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class VBControls {
public:
    using const_iterator = std::vector<VBControlPtr>::const_iterator;

    explicit VBControls(std::vector<VBControlPtr> items);

    long Count() const { return static_cast<long>(items_.size()); }
    // 1-based; error 9 when out of range.
    VBControlPtr Item(long index) const;
    // By name, without letter case; for a control array its first element.  Error 9 when missing.
    VBControlPtr Item(const std::string& name) const;
    // One element of a control array.  Error 9 when missing.
    VBControlPtr Item(const std::string& name, long index) const;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::vector<VBControlPtr> items_;
};

}  // namespace vbide
