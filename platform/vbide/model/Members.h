#pragma once
// The module-level names of a code module, in source order.  Taken when CodeModule::Members() is
// called: an edit afterwards is seen by the next call, as the IDE refreshes its list on each access.
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Members {
  public:
    Members(std::vector<MemberPtr> items, std::weak_ptr<CodeModule> parent);

    long Count() const { return static_cast<long>(items_.size()); }
    // 1-based; error 9 when out of range.
    MemberPtr Item(long index) const;
    // Name without letter case; error 9 when there is no such member.
    MemberPtr Item(const std::string& name) const;
    CodeModulePtr Parent() const { return parent_.lock(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<MemberPtr> items_;
    std::weak_ptr<CodeModule> parent_;
};

}  // namespace vbide
