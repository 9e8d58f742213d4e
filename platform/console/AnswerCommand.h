#pragma once
// The "answer" command of a text host, queued before the command that makes the program ask:
//   answer msgbox OK|Cancel|Abort|Retry|Ignore|Yes|No
//   answer dialog [FORM] STEP [; STEP]...      (steps as in DialogScript)
//   answer file FILE|--cancel
//   answer popup ENTRY|--dismiss
#include <vector>

#include "platform/console/CommandLine.h"

namespace console {

class HostInteraction;

inline constexpr const char* kAnswerUsage =
    "answer msgbox OK|Cancel|Abort|Retry|Ignore|Yes|No | answer dialog [FORM] STEP [; STEP]... | "
    "answer file FILE|--cancel | answer popup ENTRY|--dismiss";

// `args` are the words after "answer" (UTF-8 as written).  Throws CommandError for a malformed one.
void QueueAnswer(HostInteraction& interaction, const std::vector<Word>& args);

}  // namespace console
