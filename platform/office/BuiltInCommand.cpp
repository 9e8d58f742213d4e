/*
 * Holds a host command's identity, face and action, counts each run, and, when a report is set,
 * routes a code caller's vb::Error there.
 */
#include "platform/office/BuiltInCommand.h"

#include <utility>

#include "platform/vb/Error.h"

namespace office {

BuiltInCommand::BuiltInCommand(long id, std::string caption, long faceId, std::function<void()> action)
    : id_(id), caption_(std::move(caption)), faceId_(faceId), action_(std::move(action)) {}

void BuiltInCommand::Run() {
    // The run is counted before the action, so a run whose action throws still counts.
    ++runs_;
    if (action_) action_();
}

void BuiltInCommand::RunForCode() {
    if (!report_) return Run();
    try {
        Run();
    } catch (const vb::Error& e) {
        report_(e);
    }
}

}  // namespace office
