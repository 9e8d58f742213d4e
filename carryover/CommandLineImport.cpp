/*
 * Runs the import without its window. It first checks that the target, and for a database import
 * the source, are usable and distinct, and that the settings file holds old settings; any problem
 * returns 2. An ImportEngine is then driven through StopAtFirstError, with callbacks that print
 * each row and each pass summary and that answer overwrite questions from the overwrite option.
 * The outcome becomes the exit status: 128 plus the signal reason for an ended run, 1 for an
 * aborted or unstored pass, otherwise 0.
 */
#include "carryover/CommandLineImport.h"

#include <algorithm>

#include "carryover/DatabaseFolder.h"
#include "carryover/ErrorReportBox.h"
#include "carryover/ImportEngine.h"
#include "carryover/RunEnd.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/RunEnding.h"

namespace carryover {

namespace {

std::string U(const std::string& ansi) {
    return vb::Utf8FromAnsi(ansi);
}

// Nobody is there to choose Retry or Ignore: the first failure ends the import.
class StopAtFirstError : public StepRunner {
public:
    explicit StopAtFirstError(std::ostream& err) : err_(err) {}
    // The step's number is the window's error box's ("The error occured at line: 100"); on the
    // command line it would mean nothing to the user, who gets the engine's sentence alone.
    bool Step(long /*line*/, const std::function<void()>& step) override {
        // A vb::Error is reported and turned into ProcedureAborted, which ends the whole import.
        // Other exceptions pass through untouched.
        try {
            step();
            return true;
        } catch (const vb::Error& e) {
            err_ << "carryover: error " << e.Number() << ": " << U(e.Description()) << "\n";
            throw ProcedureAborted{};
        }
    }

private:
    std::ostream& err_;
};

}  // namespace

int RunCommandLineImport(const CarryoverOptions& o, std::ostream& out, std::ostream& err) {
    // WhyNoDatabase returns an empty string when the folder can be used.
    if (const std::string why = WhyNoDatabase(o.targetFolder); !why.empty()) {
        err << "carryover: the target folder \"" << o.targetFolder << "\" " << why << "\n";
        return 2;
    }
    if (o.fromDatabase) {
        if (const std::string why = WhyNoDatabase(o.sourceFolder); !why.empty()) {
            err << "carryover: the source folder \"" << o.sourceFolder << "\" " << why << "\n";
            return 2;
        }
        if (SameDatabaseFile(o.sourceFolder, o.targetFolder)) {
            err << "carryover: the source and the target are the same 'Ziruduzoda.dov' file\n";
            return 2;
        }
    }
    if (o.fromSettings && !HasOldSettings()) {
        err << "carryover: nothing to import: the settings file \"" << registry::SettingsFilePath()
            << "\" holds no old settings (section CodeAutomation)\n";
        return 2;
    }
    StopAtFirstError steps(err);
    // Any positive overwrite value answers every differing-code question with replace; zero or
    // less keeps the existing code.
    const bool replace = o.overwrite > 0;
    ImportEngine engine(steps, [&](const std::string&, const std::string&, const std::string& keyText, bool noKey) {
        out << "  differing code" << (noKey ? std::string() : " of " + U(keyText)) << ": "
            << (replace ? "replaced (--yes)" : "kept (no --yes)") << "\n";
        return replace;
    });
    engine.OnRow([&](const ImportEngine::RowNote& n) { out << "  " << ImportEngine::ActionText(n.action) << " " << U(n.item) << "\n"; });
    engine.OnPass([&](const ImportEngine::PassSummary& s) {
        out << s.name << ": " << s.added << " added, " << s.replaced << " replaced, " << s.same << " unchanged, "
            << s.kept << " kept, " << s.skipped << " skipped" << ImportEngine::UnusableText(s)
            << (s.stored ? "" : " - not stored") << "\n";
    });
    try {
        if (o.fromSettings)
            engine.ImportFromSettings(o.targetFolder);
        else
            engine.ImportFromDatabase(o.sourceFolder, o.targetFolder);
    } catch (const ProcedureAborted&) {
        // An import ended by a signal reports where it stopped and exits with 128 plus the ending
        // reason.
        if (engine.Ended()) {
            err << "carryover: " << EndedBy() << "; the import into '" << U(DatabaseFile(o.targetFolder)) << "' stopped"
                << engine.EndedText() << "\n";
            return 128 + vb::RunEnding::Reason();
        }
        // The names of the passes that were not stored are joined with "; " for the message.
        std::string missing;
        for (const auto& pass : engine.NotStored()) missing += (missing.empty() ? "" : "; ") + pass;
        const bool someStored = std::any_of(engine.Passes().begin(), engine.Passes().end(),
                                            [](const auto& p) { return p.stored; });
        err << "carryover: the import stopped; "
            << (someStored ? "the passes reported above as stored stay stored" : "nothing was stored") << " (" << missing
            << ")\n";
        return 1;
    }
    long rows = 0;
    for (const auto& p : engine.Passes()) {
        // A pass that was not stored fails the run even when no step threw.
        if (!p.stored) return 1;
        rows += p.added + p.replaced + p.same + p.kept + p.skipped;
    }
    // Only a database import with zero rows gets this message; a settings import with zero rows
    // still prints "Finished importing".
    if (rows == 0 && o.fromDatabase) {
        out << "There was nothing to import: '" << U(DatabaseFile(o.sourceFolder))
            << "' holds no macro definitions, copy-and-paste buffers, categories or code pieces.\n";
        return 0;
    }
    out << "Finished importing\n";
    return 0;
}

}  // namespace carryover
