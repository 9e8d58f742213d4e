#include "platform/office/BuiltInCommand.h"

#include <utility>

namespace office {

BuiltInCommand::BuiltInCommand(long id, std::string caption, long faceId, std::function<void()> action)
    : id_(id), caption_(std::move(caption)), faceId_(faceId), action_(std::move(action)) {}

void BuiltInCommand::Run() {
    ++runs_;
    if (action_) action_();
}

}  // namespace office
