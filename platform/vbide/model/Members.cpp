#include "platform/vbide/model/Members.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/lang/LangText.h"
#include "platform/vbide/model/Member.h"

namespace vbide {

Members::Members(std::vector<MemberPtr> items, std::weak_ptr<CodeModule> parent)
    : items_(std::move(items)), parent_(std::move(parent)) {}

MemberPtr Members::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<size_t>(index - 1)];
}

// A class may list an event and a procedure of one name; the name stands for the procedure.
MemberPtr Members::Item(const std::string& name) const {
    MemberPtr found;
    for (const MemberPtr& m : items_) {
        if (!lang::EqualNoCase(m->Name(), name)) continue;
        if (m->Type() != vbext_mt_Event) return m;
        if (!found) found = m;
    }
    if (!found) throw vb::Error(vb::kErrSubscript);
    return found;
}

}  // namespace vbide
