#pragma once
// One module-level name of a code module: a method, property, variable, event or constant.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Member {
  public:
    Member(std::string name, long type, long scope, long codeLocation)
        : name_(std::move(name)),
          codeLocation_(static_cast<int32_t>(codeLocation)),
          type_(static_cast<uint8_t>(type)),
          scope_(static_cast<uint8_t>(scope)) {}

    const std::string& Name() const { return name_; }
    long Type() const { return type_; }    // vbext_mt_*
    long Scope() const { return scope_; }  // vbext_Private / vbext_Public / vbext_Friend
    // The line of the declaration (for a property, the body line of its first part in the module).
    long CodeLocation() const { return codeLocation_; }

  private:
    // Narrow fields: a million-line project hands out a hundred thousand of these.
    std::string name_;
    int32_t codeLocation_;
    uint8_t type_;
    uint8_t scope_;
};

}  // namespace vbide
