/*
 * Holds a module's members in order and finds one by 1-based position or by name regardless of
 * case, raising the subscript error when none matches.
 */
#include "platform/vbide/Members.h"

#include "platform/vb/Error.h"
#include "platform/vbide/LangText.h"
#include "platform/vbide/Member.h"

namespace vbide {

Members::Members(std::vector<MemberPtr> items, std::weak_ptr<CodeModule> parent)
    : items_(std::move(items)), parent_(std::move(parent)) {}

MemberPtr Members::Item(long index) const {
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<size_t>(index - 1)];
}

MemberPtr Members::Item(const std::string& name) const {
    // With duplicate names the first in order wins.
    for (const MemberPtr& m : items_)
        if (lang::EqualNoCase(m->Name(), name)) return m;
    throw vb::Error(vb::kErrSubscript);
}

}  // namespace vbide
