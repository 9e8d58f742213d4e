/*
 * Runs the prompt loop the programs share, and formats their help and version text. Each pass
 * calls beforeLine, reads a line, skips blank ones, adds the rest to the history and hands them to
 * run under a CommandInterrupt guard. Ctrl-C and a Leave result leave only when mayLeave agrees;
 * End, the end of input and any end request leave at once.
 */
#include "platform/console/Prompt.h"

#include <algorithm>

#include "platform/console/CommandInterrupt.h"
#include "platform/console/EndSignals.h"
#include "platform/vb/Strings.h"

namespace console {

void RunPrompt(AnswerSource& terminal, const PromptSteps& steps) {
    const InterruptCatcher catcher;
    const auto mayLeave = [&] { return !steps.mayLeave || steps.mayLeave(); };
    std::string line;
    while (EndSignals::Requested() == 0) {
        if (steps.beforeLine) steps.beforeLine();
        if (EndSignals::Requested() != 0) return;
        if (!terminal.ReadLine(steps.prompt, line)) {
            // Asked to end, the program goes without a question.
            if (EndSignals::Requested() == 0) mayLeave();
            return;
        }
        // Ctrl-C (and Ctrl-D) leaves as "quit" does: the program may ask first, and its Cancel stays.
        if (terminal.TakeInterrupt()) {
            if (mayLeave()) return;
            continue;
        }
        const std::string trimmed = vb::Trim(line);
        if (trimmed.empty()) continue;
        terminal.Remember(line);
        // Starting at Leave makes "exit", in any letter case, act as "quit" without ever reaching
        // run.
        AfterLine after = AfterLine::Leave;
        if (vb::LCase(trimmed) != "exit") {
            const CommandInterrupt guard;
            after = steps.run(line);
        }
        if (after == AfterLine::End || EndSignals::Requested() != 0) return;
        if (after == AfterLine::Leave && mayLeave()) return;
    }
}

std::string HelpList(const std::string& source, const std::vector<HelpEntry>& entries) {
    std::size_t width = 0;
    for (const auto& e : entries) width = std::max(width, e.name.size());
    std::string s = "Commands (" + source + " has the details):\n";
    for (const auto& e : entries) {
        std::string padded = e.name;
        // Example: the names "go" and "list" give width 4, so "go" is padded to six characters and
        // both summaries start at the same column.
        padded.resize(width + 2, ' ');
        s += "  " + padded + e.summary + "\n";
    }
    return s;
}

std::string VersionLine(const std::string& program) {
    return program + " " + QV_VERSION + "\n";
}

}  // namespace console
