/*
 * Lookups over a designer's flattened controls: by 1-based position, by name ignoring case, or by
 * name and array index. Each raises error 9 when nothing matches.
 */
#include "platform/vbide/model/VBControls.h"

#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBControl.h"

namespace vbide {

VBControls::VBControls(std::vector<VBControlPtr> items) : items_(std::move(items)) {}

VBControlPtr VBControls::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

VBControlPtr VBControls::Item(const std::string& name) const {
    for (const auto& c : items_) {
        if (SameName(c->Name(), name)) return c;
    }
    throw vb::Error(vb::kErrSubscript);
}

// IsInArray is tested first because Index() raises error 343 for a control outside an array.
VBControlPtr VBControls::Item(const std::string& name, long index) const {
    for (const auto& c : items_) {
        if (c->IsInArray() && c->Index() == index && SameName(c->Name(), name)) return c;
    }
    throw vb::Error(vb::kErrSubscript);
}

}  // namespace vbide
