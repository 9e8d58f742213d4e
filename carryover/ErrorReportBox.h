#pragma once
// The one handler every procedure of the import tool runs under.  A step that fails with the
// platform's error is reported and the user chooses: Abort leaves the procedure (the pointer put
// back to the default), Retry runs the step again, Ignore goes on after it.  Our own bugs are not
// the platform's error and are never caught here.
//
//     void FImport::txtPath_Change() {
//         Procedure("txtPath_Change", [&](ErrorReportBox& e) {
//             e.Step(10, [&] { ... });
//             e.Step(20, [&] { ... });
//         });
//     }
#include <functional>
#include <string>

namespace carryover {

// Thrown by a step the user aborted; the procedure's own scope catches it and returns.
struct ProcedureAborted {};

// What to do when a step fails; the box asks the user, the command-line form decides alone.
class StepRunner {
public:
    virtual ~StepRunner() = default;
    // Runs `step`; returns true when it worked, false when it failed and was ignored.  Throws
    // ProcedureAborted when the user aborts.
    virtual bool Step(long line, const std::function<void()>& step) = 0;
};

class ErrorReportBox : public StepRunner {
public:
    // `window` and `procedure` make the qualified name: "Carryover." + window + "." + procedure.
    ErrorReportBox(std::string window, std::string procedure);

    bool Step(long line, const std::function<void()>& step) override;

    // The box's text for one failure.
    static std::string Text(long number, const std::string& description, const std::string& window,
                            const std::string& procedure, long line);

private:
    std::string window_;
    std::string procedure_;
};

// Runs `body` as one procedure of `window` under its own error report box; an Abort inside ends
// only this procedure.  Returns false when it was aborted.
bool Procedure(const std::string& window, const std::string& procedure,
               const std::function<void(ErrorReportBox&)>& body);

}  // namespace carryover
