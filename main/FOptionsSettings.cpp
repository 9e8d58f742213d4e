// The options dialog's two ends: filling the pages from the store and from what is in force, and
// OK, which writes every page back and applies it at once.
#include "contracts/CAgenda.h"
#include "contracts/CLarder.h"
#include "contracts/CLexicon.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/FInvisibleProcessor.h"
#include "contracts/Scrivener.h"
#include "globals/CGlobals.h"
#include "main/CoreSettings.h"
#include "main/FOptions.h"
#include "platform/dao/Database.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UpDown.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace core {

namespace {

int Ticked(bool on) {
    return on ? forms::vbChecked : forms::vbUnchecked;
}

bool IsTicked(const forms::CheckBox& box) {
    return box.Value() == forms::vbChecked;
}

// A check box's value as the store keeps it: "0" or "1".
std::string Digit(const forms::CheckBox& box) {
    return vb::CStr(box.Value());
}

// The pair's first button stands for 0 (a normal window, open the item), the second for 1.
void FillPair(std::shared_ptr<forms::OptionButton> (&pair)[2], const SettingKey& key, const std::string& caption) {
    vb::ResumeNext([&] {
        const bool first = ReadNumber(key, caption) == 0;
        pair[0]->Value(first);
        pair[1]->Value(!first);
    });
}

long PairValue(const std::shared_ptr<forms::OptionButton> (&pair)[2]) {
    return pair[0]->Value() ? 0 : 1;
}

}  // namespace

void FOptions::FormLoadHelper() {
    auto& oG = vb::Need(oG_);
    const auto processor = oG.InvisibleProcessor();

    vb::ResumeNext([&] { chkToolbar->Value(Ticked(ReadFlag(keys::ToolbarVisible))); });
    FillPair(optPEViewDock, keys::WindowStyle, kExplorerCaption);
    // As the processor reads it ("True" as well as "1").
    vb::ResumeNext([&] { chkMember->Value(Ticked(ReadFlag(keys::RememberMember))); });
    vb::ResumeNext([&] { chkAutoRefresh->Value(ReadShort(keys::AutoRefresh)); });
    vb::ResumeNext([&] { chkUnderscore->Value(Ticked(vb::Need(oG.Explorer()).fUnderscore())); });
    vb::ResumeNext([&] { chkSaveRefresh->Value(ReadShort(keys::RefreshAfterSave)); });
    FillPair(optWViewDock, keys::WindowStyle, kWorkbenchCaption);
    FillPair(optWkspDblClick, keys::DoubleClick, kWorkbenchCaption);
    FillPair(optTViewDock, keys::WindowStyle, kAgendaCaption);
    vb::ResumeNext([&] { chkAutoSave->Value(Ticked(vb::Need(processor).fAutoSave())); });
    vb::ResumeNext([&] { chkAsk->Value(Ticked(vb::Need(processor).fAskForConfirmation())); });
    vb::ResumeNext([&] { txtAutoSave->Text(vb::CStr(static_cast<long>(vb::Need(processor).iAutoSaveInterval()))); });
    vb::ResumeNext([&] { chkBackup->Value(Ticked(ReadFlag(keys::Backup))); });
    txtDbPath->Text(oG.CodeDbPath());
    txtHistory->Text(vb::CStr(static_cast<long>(oG.HistoryUpdateInterval())));
    vb::ResumeNext([&] { chkControlSpy->Value(Ticked(ReadFlag(keys::AutoReplaceEnabled))); });
    chkControlSpy_Click();
    vb::ResumeNext([&] { chkControlSpyConfirm->Value(Ticked(ReadFlag(keys::AutoReplaceConfirmation))); });
    // A box whose value did not change raised no Click: the rules are made to hold either way.
    chkAutoSave_Click();

    for (const auto& frame : frmOptions) {
        frame->Visible(false);
        frame->Move(2430, 555, 4485, 3090);
        frame->BorderStyle(0);
    }
    short none = -1;
    std::string title = "Project Explorer";
    CtlOptionsSelector1_SelectionMade(none, title);
}

void FOptions::Ok() {
    auto& oG = vb::Need(oG_);
    const auto processor = oG.InvisibleProcessor();

    const long explorerStyle = PairValue(optPEViewDock);
    vb::ResumeNext([&] { WriteSetting(keys::WindowStyle, vb::CStr(explorerStyle), kExplorerCaption); });
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).ChangeStyle(explorerStyle); });

    const bool toolbar = IsTicked(*chkToolbar);
    vb::ResumeNext([&] { WriteSetting(keys::ToolbarVisible, toolbar ? "True" : "False"); });
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).ToolbarVisibility(toolbar); });

    vb::ResumeNext([&] { WriteSetting(keys::Underscore, Digit(*chkUnderscore)); });
    vb::ResumeNext([&] { vb::Need(oG.Explorer()).SetfUnderscore(IsTicked(*chkUnderscore)); });

    vb::ResumeNext([&] { WriteSetting(keys::RememberMember, Digit(*chkMember)); });

    vb::ResumeNext([&] { WriteSetting(keys::AutoRefresh, Digit(*chkAutoRefresh)); });
    oG.SetAutoRefresh(static_cast<short>(chkAutoRefresh->Value()));

    oG.SetRefreshAfterSave(static_cast<short>(chkSaveRefresh->Value()));
    vb::ResumeNext([&] {
        WriteSetting(keys::RefreshAfterSave, vb::CStr(static_cast<long>(oG.RefreshAfterSave())));
    });

    const long workbenchStyle = PairValue(optWViewDock);
    vb::ResumeNext(
        [&] { WriteSetting(keys::WindowStyle, vb::CStr(workbenchStyle), kWorkbenchCaption); });
    vb::ResumeNext([&] { vb::Need(oG.Workbench()).ChangeStyle(workbenchStyle); });

    vb::ResumeNext([&] {
        WriteSetting(keys::DoubleClick, vb::CStr(PairValue(optWkspDblClick)), kWorkbenchCaption);
    });

    const long agendaStyle = PairValue(optTViewDock);
    vb::ResumeNext([&] { WriteSetting(keys::WindowStyle, vb::CStr(agendaStyle), kAgendaCaption); });
    vb::ResumeNext([&] { vb::Need(oG.Agenda()).ChangeStyle(agendaStyle); });

    vb::ResumeNext([&] {
        auto& p = vb::Need(processor);
        p.SetfAutoSave(IsTicked(*chkAutoSave));
        WriteSetting(keys::AutoSaveEnabled, p.fAutoSave() ? "1" : "0");
    });
    vb::ResumeNext([&] {
        auto& p = vb::Need(processor);
        p.SetfAskForConfirmation(IsTicked(*chkAsk));
        WriteSetting(keys::AutoSaveConfirmation, p.fAskForConfirmation() ? "1" : "0");
    });
    vb::ResumeNext([&] {
        auto& p = vb::Need(processor);
        if (vb::IsNumeric(txtAutoSave->Text())) {
            p.SetiAutoSaveInterval(static_cast<short>(vb::CInt(txtAutoSave->Text())));
            p.SetiMinutes(0);
        }
        WriteSetting(keys::AutoSaveInterval, vb::CStr(static_cast<long>(p.iAutoSaveInterval())));
    });

    vb::ResumeNext([&] { WriteSetting(keys::Backup, Digit(*chkBackup)); });

    const std::string folder = txtDbPath->Text();
    // The windows editing the database store or drop their pending edits while it is still open;
    // a Cancel there keeps the old folder (and its setting).
    const bool otherFolder = folder != oG.CodeDbPath();
    const bool switching = otherFolder && SettleCodeDatabaseEdits(oG);
    if (!otherFolder || switching) vb::ResumeNext([&] { WriteSetting(keys::CodeDbPath, folder); });

    if (vb::IsNumeric(txtHistory->Text())) {
        vb::ResumeNext([&] {
            oG.SetHistoryUpdateInterval(static_cast<short>(vb::CInt(txtHistory->Text())));
            WriteSetting(keys::HistoryUpdateInterval, vb::CStr(static_cast<long>(oG.HistoryUpdateInterval())));
        });
    }

    vb::ResumeNext([&] { WriteSetting(keys::AutoReplaceEnabled, Digit(*chkControlSpy)); });
    vb::ResumeNext(
        [&] { WriteSetting(keys::AutoReplaceConfirmation, Digit(*chkControlSpyConfirm)); });

    // The database is reopened only for another folder: the copy-and-paste buffers go into the
    // one they came from first, and the windows editing its tables keep it when nothing changed.
    if (switching) {
        vb::ResumeNext([&] { vb::Need(oG.Scrivener()).CloseCodeAutomation(); });
        if (const auto database = oG.CodeDatabase()) vb::ResumeNext([&] { database->Close(); });
        oG.SetCodeDatabase(nullptr);
        vb::ResumeNext([&] { vb::Need(oG.Scrivener()).InitCodeAutomation(); });
        // Both windows show and edit the new database at once, not at the user's next action.
        if (const auto larder = oG.Larder()) vb::ResumeNext([&] { larder->DatabaseChanged(); });
        if (const auto lexicon = oG.Lexicon()) vb::ResumeNext([&] { lexicon->DatabaseChanged(); });
    }
}

bool FOptions::SettleCodeDatabaseEdits(globals::CGlobals& oG) {
    // A window that fails to answer keeps the old database too: its edit is not given up unasked.
    if (const auto larder = oG.Larder()) {
        bool settled = false;
        vb::ResumeNext([&] { settled = larder->SettlePendingEdit(); });
        if (!settled) return false;
    }
    if (const auto lexicon = oG.Lexicon()) {
        bool settled = false;
        vb::ResumeNext([&] { settled = lexicon->SettlePendingEdit(); });
        if (!settled) return false;
    }
    return true;
}

}  // namespace core
