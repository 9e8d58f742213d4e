#pragma once
// The suite with its real menu, code assistant and code database, the tool windows as recording
// doubles and the code assistant's dialogs answered by a script (ScriptedDialogs).
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "contracts/DialogsScrivener.h"
#include "main/CMainCommandbar.h"
#include "scrivener/Scrivener.h"

namespace core_test {

// The parameter dialogs as a user answers them: Begin with the values set here, or Cancel.  Each
// showing is recorded with what the dialog was given.
class ScriptedDialogs : public contracts::DialogsScrivener {
public:
    bool begin = true;
    short scope = 1;
    bool first = true, second = false;  // error handlers / line numbers
    std::string label = "ErrHandler", code = "MsgBox Err.Description", base = "10", step = "10";
    std::string text = "' custom";
    bool noDelimiters = false;
    short where = 1, id = 7;
    long line = 0;
    // Text the user copies into the dialog's buffer before Begin (empty: none).
    std::string copiedIntoBuffer;

    std::vector<std::string> shown;  // "InsertEH 5 3 buffer": dialog, member-name length, caret line, buffer

    bool GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters, short& WhereToInsert,
                               long& LineToInsert, short& ID, short iLenGetMemberName, long iGetLineNumber,
                               std::string& sCCPBuffer) override;
    bool GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber) override;
    bool GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                               std::string& EHCode, std::string& LNBase, std::string& LNStep, short iLenGetMemberName,
                               long iGetLineNumber, std::string& sCCPBuffer) override;
    bool GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                               long iGetLineNumber) override;
};

// The real code assistant, with its history dialog recorded instead of shown.
class RecordingScrivener : public scrivener::Scrivener {
public:
    explicit RecordingScrivener(CallLogPtr log) : log_(std::move(log)) {}
    void ShowHistory() override { log_->Add("Scrivener.ShowHistory"); }

private:
    CallLogPtr log_;
};

class SuiteMenuTest : public CoreTest {
protected:
    SuiteMenuTest();

    globals::CGlobals& G();
    core::CMainCommandbar& menu();
    scrivener::Scrivener& scrivener() { return *scrivener_; }
    // The suite's popup on the menu bar and the toolbar, as the user sees them.
    std::string RenderMenu();
    std::string RenderToolbar();
    // What a component's code module holds.
    std::string Code(const std::string& project, const std::string& component);

    std::shared_ptr<ScriptedDialogs> dialogs_ = std::make_shared<ScriptedDialogs>();
    // The code assistant's own dialogs instead of the script, answered through script_.OnModal.
    bool realDialogs_ = false;
    std::shared_ptr<core::CMainCommandbar> menu_;
    std::shared_ptr<RecordingScrivener> scrivener_;
    std::string databaseFile_;
};

}  // namespace core_test
