#pragma once
// One module-level name of a code module: a method, property, variable, event or constant.
#include <string>
#include <utility>

#include "platform/vbide/Fwd.h"

namespace vbide {

class Member {
  public:
    Member(std::string name, long type, long scope, long codeLocation)
        : name_(std::move(name)), type_(type), scope_(scope), codeLocation_(codeLocation) {}

    const std::string& Name() const { return name_; }
    long Type() const { return type_; }    // vbext_mt_*
    long Scope() const { return scope_; }  // vbext_Private / vbext_Public / vbext_Friend
    // The line of the declaration (for a property, the body line of its first part in the module).
    long CodeLocation() const { return codeLocation_; }

  private:
    std::string name_;
    long type_;
    long scope_;
    long codeLocation_;
};

}  // namespace vbide
