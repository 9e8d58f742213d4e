/*
 * Accessors for one designer control: the class name is cut from the ProgId, the array index is
 * guarded, and the parent designer is reached through the holding component.
 */
#include "platform/vbide/model/VBControl.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/VBComponent.h"

namespace vbide {

VBControl::VBControl(std::string name, std::string progId, long index)
    : name_(std::move(name)), progId_(std::move(progId)), index_(index) {}

// Keeps what follows the last dot: "MSComctlLib.ListView" gives "ListView", and a ProgId with no
// dot comes back whole.
std::string VBControl::ClassName() const {
    const auto dot = progId_.rfind('.');
    return dot == std::string::npos ? progId_ : progId_.substr(dot + 1);
}

long VBControl::Index() const {
    if (index_ < 0) throw vb::Error(kErrNotAnArray, "Object not an array");
    return index_;
}

DesignerPtr VBControl::Parent() const {
    const auto component = holder_.lock();
    return component && component->HasDesigner() ? component->Designer() : nullptr;
}

}  // namespace vbide
