/*
 * Runs each numbered step of a procedure in a loop that reports the platform's error in a message
 * box and lets the user choose Abort, Retry or Ignore. Procedure owns one box per call and turns
 * an Abort into a false return.
 */
#include "carryover/ErrorReportBox.h"

#include <utility>

#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/win/Desktop.h"

namespace carryover {

ErrorReportBox::ErrorReportBox(std::string window, std::string procedure)
    : window_(std::move(window)), procedure_(std::move(procedure)) {}

std::string ErrorReportBox::Text(long number, const std::string& description, const std::string& window,
                                 const std::string& procedure, long line) {
    // "occured" is the text users have seen for years; kept as it is.
    return "Error " + std::to_string(number) + ": " + description + "\r\nin Carryover." + window + "." + procedure +
           ".\r\nThe error occured at line: " + std::to_string(line);
}

bool ErrorReportBox::Step(long line, const std::function<void()>& step) {
    // The loop ends only on success, on Ignore, or on the thrown abort. Retry runs the same step
    // again with the same captures, so a step must stand being run twice.
    for (;;) {
        try {
            step();
            return true;
        } catch (const vb::Error& e) {
            const long answer = forms::MsgBox(Text(e.Number(), e.Description(), window_, procedure_, line),
                                              forms::vbAbortRetryIgnore + forms::vbCritical, "Error");
            if (answer == forms::vbRetry) continue;
            if (answer == forms::vbIgnore) return false;
            // Any answer other than Retry or Ignore, Abort included, resets the pointer and
            // unwinds to Procedure's catch.
            win::Screen().MousePointer(0);
            throw ProcedureAborted{};
        }
    }
}

bool Procedure(const std::string& window, const std::string& procedure,
               const std::function<void(ErrorReportBox&)>& body) {
    ErrorReportBox box(window, procedure);
    try {
        body(box);
        return true;
    } catch (const ProcedureAborted&) {
        return false;
    }
}

}  // namespace carryover
