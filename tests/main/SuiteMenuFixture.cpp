/*
 * Answers the code assistant's parameter dialogs from fields a test sets, and records each showing
 * as one text line. The fixture builds a code database with three hot-key macros and registers
 * factories for the code assistant and the main menu. Each factory stores the instance it creates,
 * so tests reach the same objects the suite uses. Dialogs are chosen each time the menu asks for
 * them, between the scripted double and the real ones.
 */
#include <gtest/gtest.h>

#include "SuiteMenuFixture.h"

#include "tests/support/CodeDbBuilder.h"
#include "scrivener/DialogsScrivener.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"

namespace core_test {

namespace {

// An empty buffer is recorded as "-", so every record keeps the same number of space-separated
// fields.
std::string Buffer(const std::string& b) { return b.empty() ? "-" : b; }

}  // namespace

bool ScriptedDialogs::GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters,
                                            short& WhereToInsert, long& LineToInsert, short& ID,
                                            short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) {
    // The showing is recorded before the Cancel check, so a cancelled dialog still appears in
    // shown.
    shown.push_back("InsertCC " + std::to_string(iLenGetMemberName) + " " + std::to_string(iGetLineNumber) + " " +
                    Buffer(sCCPBuffer));
    // Cancel returns false and leaves every out-parameter as the caller passed it.
    if (!begin) return false;
    Scope = scope;
    TextToInsert = text;
    NoDelimiters = noDelimiters;
    WhereToInsert = where;
    LineToInsert = line;
    ID = id;
    // The caller's buffer is replaced only when the script copied text into it; otherwise it
    // passes through unchanged.
    if (!copiedIntoBuffer.empty()) sCCPBuffer = copiedIntoBuffer;
    return true;
}

bool ScriptedDialogs::GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber) {
    // Remove dialogs take no buffer, so their record has only three fields.
    shown.push_back("RemoveCC " + std::to_string(iLenGetMemberName) + " " + std::to_string(iGetLineNumber));
    if (!begin) return false;
    Scope = scope;
    ID = id;
    return true;
}

bool ScriptedDialogs::GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                                            std::string& EHCode, std::string& LNBase, std::string& LNStep,
                                            short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) {
    shown.push_back("InsertEH " + std::to_string(iLenGetMemberName) + " " + std::to_string(iGetLineNumber) + " " +
                    Buffer(sCCPBuffer));
    if (!begin) return false;
    Scope = scope;
    InsertEH = first;
    InsertLN = second;
    // Handler values and the buffer are written only when first is set, and line-number values
    // only when second is set. With the defaults (first true, second false), the label and code
    // are filled in while LNBase and LNStep keep the caller's values.
    if (first) {
        EHLabel = label;
        EHCode = code;
        if (!copiedIntoBuffer.empty()) sCCPBuffer = copiedIntoBuffer;
    }
    if (second) {
        LNBase = base;
        LNStep = step;
    }
    return true;
}

bool ScriptedDialogs::GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                                            long iGetLineNumber) {
    shown.push_back("RemoveEH " + std::to_string(iLenGetMemberName) + " " + std::to_string(iGetLineNumber));
    if (!begin) return false;
    Scope = scope;
    // The two flags are passed straight through, so a test can ask to remove handlers, line
    // numbers, both or neither.
    RemoveEH = first;
    RemoveLN = second;
    return true;
}

SuiteMenuTest::SuiteMenuTest() {
    // Hot keys: Ctrl+Shift+A types the member's name, Ctrl+Shift+B is switched off, Ctrl+Alt+A
    // types a fixed line.
    databaseFile_ = test_support::CodeDbBuilder(Path("addin"))
                        .Macro('A', "' in {MemberName}", true)
                        .Macro('B', "' disabled", false)
                        .Macro('A' + 100, "' alt", true)
                        .Build();
    // The factory assigns scrivener_ as it creates the instance, so scrivener() and G() see the
    // object the suite connected. A second creation replaces the stored one.
    components_->Register<contracts::Scrivener>(core::kScrivenerProgId, [this] {
        return scrivener_ = std::make_shared<RecordingScrivener>(doubles_.log);
    });
    components_->Register<contracts::CMainCommandbar>(core::kMainCommandbarProgId, [this] {
        // The provider runs each time the menu asks for dialogs, so realDialogs_ can be switched
        // after construction. The real branch makes a new DialogsScrivener on every call, while
        // the scripted branch always returns the same dialogs_, so shown builds up across calls.
        return menu_ = std::make_shared<core::CMainCommandbar>([this]() -> std::shared_ptr<contracts::DialogsScrivener> {
                   if (realDialogs_) return std::make_shared<scrivener::DialogsScrivener>();
                   return dialogs_;
               });
    });
}

globals::CGlobals& SuiteMenuTest::G() {
    // Only the code assistant is asked, so this throws until the factory has run and the suite is
    // connected.
    auto g = scrivener_ ? scrivener_->oG() : nullptr;
    if (!g) throw std::logic_error("the suite is not connected");
    return *g;
}

core::CMainCommandbar& SuiteMenuTest::menu() {
    if (!menu_) throw std::logic_error("no menu");
    return *menu_;
}

std::string SuiteMenuTest::RenderMenu() {
    return office::RenderBar(*menu().cbMenuQV->CommandBar());
}

std::string SuiteMenuTest::RenderToolbar() {
    const auto bar = ide().CommandBars()->Find("Quorvane Toolbar");
    return bar ? office::RenderBar(*bar) : "<none>";
}

std::string SuiteMenuTest::Code(const std::string& projectName, const std::string& name) {
    const auto module = component(projectName, name)->CodeModule();
    // An empty module yields "" rather than a lone CRLF, and any other module's text ends with a
    // CRLF.
    return module->CountOfLines() == 0 ? "" : module->Lines(1, module->CountOfLines()) + "\r\n";
}

}  // namespace core_test
