#include "lexicon/FLexicon.h"

#include "codedb/HotKeyCode.h"
#include "codedb/RowWrite.h"
#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace lexicon {

namespace {

constexpr long kDesignSplit = 1575;
constexpr long kReservedWordsTopic = 130;

// The timer stops while a step works and runs again afterwards, whichever way the step ends.
class TimerPause {
public:
    explicit TimerPause(forms::Timer& timer) : timer_(timer) { timer_.Enabled(false); }
    ~TimerPause() { timer_.Enabled(true); }
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    forms::Timer& timer_;
};

}  // namespace

FLexicon::FLexicon() : forms::Form("FLexicon") {
    BuildControls();
    codeBox_ = std::make_unique<shared::CodeBoxWindow>(*this, *txtCode, *Splitter1, oG_, kAppTitle, kSettingsSection,
                                                       kDesignSplit);
    ConnectEvents();
}

FLexicon::~FLexicon() = default;

void FLexicon::BuildControls() {
    Caption(kCaption);
    Font(forms::StdFont("Tahoma", 8.25f));
    ClientSize(6885, 5400);

    ImageList1 = Add<forms::ImageList>("ImageList1");
    ImageList2 = Add<forms::ImageList>("ImageList2");
    ImageList3 = Add<forms::ImageList>("ImageList3");
    for (const char* picture : {"Save", "Cancel"}) ImageList1->ListImages().Add(0, picture, win::LoadPicture(picture));
    for (const char* picture : {"Cut", "Copy", "Paste", "CopyS", "PasteS"})
        ImageList2->ListImages().Add(0, picture, win::LoadPicture(picture));
    ImageList3->ListImages().Add(0, "RW", win::LoadPicture("ReservedWords"));

    Frame1 = Add<forms::Frame>("Frame1");
    Frame1->BorderStyle(0);
    Frame1->Move(15, -75, 6885, 510);
    auto toolbar = [&](const char* name, long left, long width, forms::Control* container) {
        auto t = Add<forms::Toolbar>(name, -1, container);
        t->Move(left, 120, width, 330);
        return t;
    };
    Toolbar0 = toolbar("Toolbar0", 30, 1560, Frame1.get());
    Toolbar0->ImageList(ImageList1);
    Toolbar0->AddButton(0, "btnSave", "Save all changes", forms::tbrDefault, "Save")->ToolTipText("Save all changes");
    Toolbar1 = toolbar("Toolbar1", 1620, 1680, Frame1.get());
    Toolbar1->ImageList(ImageList1);
    Toolbar1->AddButton(0, "btnCancel", "Cancel all changes", forms::tbrDefault, "Cancel")
        ->ToolTipText("Cancel all changes");
    Toolbar2 = toolbar("Toolbar2", 3330, 1650, Frame1.get());
    Toolbar2->ImageList(ImageList2);
    Toolbar2->AddButton(0, "btnCut", "", forms::tbrDefault, "Cut")->ToolTipText("Cut");
    Toolbar2->AddButton(0, "btnCopy", "", forms::tbrDefault, "Copy")->ToolTipText("Copy");
    Toolbar2->AddButton(0, "btnPaste", "", forms::tbrDefault, "Paste")->ToolTipText("Paste");
    Toolbar2->AddButton(0, "btnCopyS", "", forms::tbrDefault, "CopyS")->ToolTipText("Copy to the QUORV buffer");
    Toolbar2->AddButton(0, "btnPasteS", "", forms::tbrDefault, "PasteS")->ToolTipText("Paste from the QUORV buffer");
    DBPanel4 = Add<shared::DBPanel>("DBPanel4", -1, Frame1.get());
    DBPanel4->BorderType(shared::dbBorderRaised);
    DBPanel4->Move(5010, 90, 1725, 390);
    Toolbar3 = Add<forms::Toolbar>("Toolbar3", -1, DBPanel4.get());
    Toolbar3->Move(30, 30, 1665, 330);
    Toolbar3->ImageList(ImageList3);
    Toolbar3->AddButton(0, "btnRW", "Reserved Words", forms::tbrDefault, "RW")
        ->ToolTipText("Show reserved words reference");

    Splitter1 = Add<shared::Splitter>("Splitter1");
    DBPanel1 = Add<shared::DBPanel>("DBPanel1", -1, Splitter1.get());
    DBPanel1->Tag("Pane0");
    DBPanel3 = Add<shared::DBPanel>("DBPanel3", -1, DBPanel1.get());
    DBPanel3->BorderType(shared::dbBorderNone);
    lstHotKeys = Add<forms::ListBox>("lstHotKeys", -1, DBPanel3.get());
    lstHotKeys->Style(forms::vbListBoxCheckbox);
    lstHotKeys->Font(forms::StdFont("Tahoma", 8.25f));
    for (int i = 0; i < codedb::kHotKeyCount; ++i) {
        const long code = codedb::HotKeyCodeAt(i);
        lstHotKeys->AddItem(codedb::HotKeyName(code));
        lstHotKeys->ItemData(i, code);
    }
    DBPanel2 = Add<shared::DBPanel>("DBPanel2", -1, Splitter1.get());
    DBPanel2->Tag("Pane1");
    txtCode = Add<forms::TextBox>("txtCode", -1, DBPanel2.get());
    txtCode->MultiLine(true);
    txtCode->ScrollBars(3);
    txtCode->Font(forms::StdFont("Courier New", 9));

    DBPanel5 = Add<shared::DBPanel>("DBPanel5");
    DBPanel5->Move(0, 4720, 6765, 270);
    SHLabel1 = Add<forms::MarkupLabel>("SHLabel1", -1, DBPanel5.get());
    SHLabel1->Font(forms::StdFont("Tahoma", 8.25f));
    SHLabel1->Move(30, 30, 6720, 225);

    Timer1 = Add<forms::Timer>("Timer1");
    Timer1->Interval(100);
    CommonDialog1 = Add<forms::CommonDialog>("CommonDialog1");

    forms::PropertyBag design;
    design.WriteProperty("Style", 0L, std::string());
    design.WriteProperty("SplitterOrientation", 1L, 0L);
    design.WriteProperty("SplitterTop", 1312L, 0L);
    design.WriteProperty("SplitterLeft", kDesignSplit, 0L);
    Splitter1->ReadFrom(design);

    lstHotKeys->TabIndex(0);
    txtCode->TabIndex(1);
}

void FLexicon::ConnectEvents() {
    events_.push_back(Resize.Connect([this] { Form_Resize(); }));
    events_.push_back(QueryUnload.Connect([this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); }));
    events_.push_back(Unload.Connect([this](int& cancel) { Form_Unload(cancel); }));
    events_.push_back(lstHotKeys->Click.Connect([this] { lstHotKeys_Click(); }));
    events_.push_back(txtCode->Change.Connect([this] { txtCode_Change(); }));
    events_.push_back(lstHotKeys->KeyDown.Connect([this](int& k, int& s) { KeyDown(*lstHotKeys, k, s); }));
    events_.push_back(txtCode->KeyDown.Connect([this](int& k, int& s) { KeyDown(*txtCode, k, s); }));
    events_.push_back(Timer1->Tick.Connect([this] { Timer1_Timer(); }));
    for (const auto& bar : {Toolbar0, Toolbar1, Toolbar2, Toolbar3})
        events_.push_back(bar->ButtonClick.Connect([this](const forms::ButtonPtr& b) { ToolbarClick(b); }));
    for (const auto& panel : {DBPanel1, DBPanel3, DBPanel4, DBPanel5}) {
        events_.push_back(panel->GotFocus.Connect([this] { vb::ResumeNext([&] { lstHotKeys->SetFocus(); }); }));
    }
    events_.push_back(DBPanel2->GotFocus.Connect([this] { codeBox_->FocusCodeBoxOr(*lstHotKeys); }));
    events_.push_back(DBPanel1->Resize.Connect([this] { FitPanes(); }));
    events_.push_back(DBPanel2->Resize.Connect([this] { FitPanes(); }));
}

// --- Load and save ---

void FLexicon::FormLoadHelper() {
    vb::ResumeNext([&] { globals::CUtility::AttachForm(*this); });
    const auto count = static_cast<std::size_t>(lstHotKeys->ListCount());
    currentCode_.assign(count, std::string());
    loadedCode_.assign(count, std::string());
    loadedEnabled_.assign(count, false);
    loadedRows_.assign(count, codedb::RowRead{});
    LoadAll();
    codeBox_->RestoreSplit();
    EnableParentNotify();
}

void FLexicon::LoadAll() {
    TimerPause pause(*Timer1);
    const win::HourglassScope hourglass;
    const auto database = oG_ ? oG_->NeedCodeDatabase() : nullptr;
    if (!database) return;
    std::shared_ptr<dao::Recordset> rs;
    vb::ResumeNext([&] {
        rs = database->OpenRecordset("MacroDefs", dao::dbOpenTable);
        rs->SetIndex("Key");
    });
    if (!rs) return;
    for (long i = 0; i < lstHotKeys->ListCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        vb::ResumeNext([&] {
            rs->Seek("=", dao::Value(lstHotKeys->ItemData(i)));
            loadedRows_[at] = codedb::RowRead{};
            if (rs->NoMatch()) {
                // No row (a new database, or another program deleted it): an empty key, switched off.
                currentCode_[at].clear();
                loadedCode_[at].clear();
                loadedEnabled_[at] = false;
                lstHotKeys->Selected(i, false);
                return;
            }
            const dao::Value code = rs->Fields("Code").Value();
            loadedRows_[at] = {true, {{"Code", code}, {"Enabled", rs->Fields("Enabled").Value()}}};
            currentCode_[at] = code.IsNull() ? std::string() : code.AsText();
            loadedCode_[at] = currentCode_[at];
            const dao::Value enabled = rs->Fields("Enabled").Value();
            const bool on = !enabled.IsNull() && enabled.AsBoolean();
            if (currentCode_[at].empty()) {
                // A key without code is never switched on; a row that says otherwise is mended.
                lstHotKeys->Selected(i, false);
                if (on) {
                    vb::ResumeNext([&] {
                        rs->Edit();
                        rs->Fields("Enabled") = dao::Value(false);
                        rs->Update();
                        loadedRows_[at].fields[1].second = dao::Value(false);
                    });
                }
                loadedEnabled_[at] = false;
            } else {
                lstHotKeys->Selected(i, on);
                loadedEnabled_[at] = on;
            }
        });
    }
    vb::ResumeNext([&] { rs->Close(); });
}

namespace {

// A refusal in the user's words: a lock is another program's, not damage.
std::string RefusalText(const vb::Error& e) {
    if (e.Number() == dao::kErrDaoLocked) return "the code database is locked by another program";
    return e.Description();
}

}  // namespace

void FLexicon::SaveAll() {
    TimerPause pause(*Timer1);
    const win::HourglassScope hourglass;
    struct Failure {
        std::size_t position;
        std::string code;
        bool enabled;
        std::string description;
    };
    std::vector<Failure> failures;
    struct Kept {
        std::size_t position;
        std::string code;
        bool enabled;
        std::string loadedCode;
        bool loadedEnabled;
        codedb::RowRead loadedRow;
    };
    std::vector<Kept> kept;
    std::vector<std::string> refused;
    const auto database = oG_ ? oG_->NeedCodeDatabase() : nullptr;
    if (!database) {
        // A file that is there but would not open is named with its reason; the save tries it again
        // each time, so saving once it opens is the way on.
        const std::string problem = oG_ ? oG_->CodeDatabaseProblem() : std::string();
        const std::string message =
            problem.empty() ? "Quorvane's 'Ziruduzoda.dov' code database is not set, cannot save changes"
                            : "The macros could not be saved: " + problem +
                                  ". The changes are kept, unsaved: once the file can be opened, Save (Ctrl+S) "
                                  "here stores them.";
        vb::NotifyFailure(message);
        forms::MsgBox(message, forms::vbOKOnly | forms::vbCritical, kAppTitle);
    } else {
        std::shared_ptr<dao::Recordset> rs;
        std::string message;
        try {
            rs = database->OpenRecordset("MacroDefs", dao::dbOpenTable);
            rs->SetIndex("Key");
        } catch (const vb::Error& e) {
            rs.reset();
            // A lock is another program's, and passes; only a file without the table is damaged.
            // An emptied file says so itself, and is no damage to repair.
            message = e.Number() == dao::kErrDaoLocked
                          ? "The macros could not be saved: " + RefusalText(e) + "; the changes are kept, unsaved."
                      : e.Number() == dao::kErrDaoUnrecognizedFormat
                          ? "The macros could not be saved: " + e.Description() + " The changes are kept, unsaved."
                          : "Quorvane's 'Ziruduzoda.dov' code database is corrupted, cannot save changes";
        }
        if (!rs) {
            vb::NotifyFailure(message);
            forms::MsgBox(message, forms::vbOKOnly | forms::vbCritical, kAppTitle);
            return;
        }
        for (long i = 0; i < lstHotKeys->ListCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Only the keys changed here are written: the others may hold what another program
            // (the import tool) stored since this window read them, and the reload shows it.
            if (!KeyChanged(i)) continue;
            try {
                switch (StoreKey(*database, *rs, i)) {
                    case Stored::Yes: break;
                    case Stored::Refused: refused.push_back(lstHotKeys->List(i)); break;
                    case Stored::Kept:
                        kept.push_back({at, currentCode_[at], lstHotKeys->Selected(i), loadedCode_[at],
                                        loadedEnabled_[at], loadedRows_[at]});
                        break;
                }
            } catch (const vb::Error& e) {
                failures.push_back({at, currentCode_[at], lstHotKeys->Selected(i), RefusalText(e)});
                vb::ResumeNext([&] {
                    if (rs->EditMode() != dao::dbEditNone) rs->CancelUpdate();
                });
            }
        }
        vb::ResumeNext([&] { rs->Close(); });
    }
    LoadAll();
    // An edit the user would not put over another program's change stays, over what the window
    // read before: the other program's row is not taken for shown, so the next save asks again.
    for (const auto& k : kept) {
        currentCode_[k.position] = k.code;
        loadedCode_[k.position] = k.loadedCode;
        loadedEnabled_[k.position] = k.loadedEnabled;
        loadedRows_[k.position] = k.loadedRow;
        lstHotKeys->Selected(static_cast<long>(k.position), k.enabled);
    }
    if (!kept.empty()) lstHotKeys_Click();
    if (!refused.empty()) {
        std::string names;
        for (const auto& name : refused) names += (names.empty() ? "" : ", ") + name;
        const std::string message = "The check marks of " + names +
                                    " were not stored: another program deleted their macros since they were shown.";
        vb::NotifyFailure(message);
        forms::MsgBox(message, forms::vbOKOnly | forms::vbExclamation, kAppTitle);
    }
    if (failures.empty()) return;
    // The reload brought back what the file holds; the keys that were not stored keep the user's
    // edits, which still count as unsaved changes.
    std::string names;
    for (const auto& f : failures) {
        currentCode_[f.position] = f.code;
        lstHotKeys->Selected(static_cast<long>(f.position), f.enabled);
        names += (names.empty() ? "" : ", ") + lstHotKeys->List(static_cast<long>(f.position));
    }
    lstHotKeys_Click();
    // The engine's sentence ends with its own full stop, and may hold the system's words in
    // parentheses: it is a sentence of its own here, never put inside another's parentheses.
    std::string why = failures.front().description;
    if (!why.empty() && why.back() != '.') why += '.';
    const std::string message =
        "The macros of " + names + " could not be saved: " + why + " Their changes are kept, unsaved.";
    vb::NotifyFailure(message);
    forms::MsgBox(message, forms::vbOKOnly | forms::vbCritical, kAppTitle);
}

FLexicon::Stored FLexicon::StoreKey(dao::Database& database, dao::Recordset& rs, long i) {
    const auto at = static_cast<std::size_t>(i);
    const dao::Value key(lstHotKeys->ItemData(i));
    const std::string name = lstHotKeys->List(i);
    const std::string code = currentCode_[at] == kPrompt ? std::string() : currentCode_[at];
    const bool on = !code.empty() && lstHotKeys->Selected(i);
    const bool codeChanged = code != loadedCode_[at];
    // A key emptied here is switched off with it.
    const bool enabledChanged = code.empty() ? codeChanged : lstHotKeys->Selected(i) != loadedEnabled_[at];
    // Only what the user changed goes in, and only over what this window read of it: the code or
    // the check mark another program stored meanwhile stays unless the user agrees.
    codedb::RowRead read{loadedRows_[at].present, {}};
    if (read.present) {
        if (codeChanged) read.fields.emplace_back("Code", loadedRows_[at].Field("Code"));
        if (enabledChanged) read.fields.emplace_back("Enabled", loadedRows_[at].Field("Enabled"));
    }
    for (;;) {
        const auto outcome = codedb::WriteRow(database, {"MacroDefs", "Key", key}, read, std::nullopt, [&] {
            rs.Seek("=", key);
            if (!read.present) {
                rs.AddNew();
                rs.Fields("Key") = key;
                rs.Fields("Code") = dao::Value(code);
                rs.Fields("Enabled") = dao::Value(on);
            } else {
                rs.Edit();
                if (codeChanged) rs.Fields("Code") = dao::Value(code);
                if (enabledChanged) rs.Fields("Enabled") = dao::Value(on);
            }
            rs.Update();
        });
        switch (outcome.found) {
            case codedb::RowFound::AsRead:
            case codedb::RowFound::ParentDeleted:
                return Stored::Yes;
            case codedb::RowFound::Changed: {
                // Asked with nothing of the file held; a change made meanwhile is asked about in turn.
                const std::string question = "The macro of " + name +
                                             " was changed by another program since it was shown. Overwrite it?\r\n\r\n"
                                             "No keeps the other program's macro in the file and your "
                                             "change here, unsaved.";
                if (forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation, kAppTitle) != forms::vbYes)
                    return Stored::Kept;
                // Over the row as it is now, still only what the user changed.
                read = outcome.now;
                break;
            }
            case codedb::RowFound::Deleted: {
                // A check mark alone never brings back a row another program deleted.
                if (!codeChanged) return Stored::Refused;
                const std::string question = "The macro of " + name +
                                             " was deleted by another program since it was shown. Store the code "
                                             "typed here again?\r\n\r\nNo leaves it deleted in the file and "
                                             "your change here, unsaved.";
                if (forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation, kAppTitle) != forms::vbYes)
                    return Stored::Kept;
                read = codedb::RowRead{};
                break;
            }
        }
    }
}

void FLexicon::CancelAll() {
    // Every key goes back to what was read, then all are read again: a key the file does not
    // answer for (no database, a row that cannot be read) still loses the user's edit.
    for (long i = 0; i < lstHotKeys->ListCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        currentCode_[at] = loadedCode_[at];
        lstHotKeys->Selected(i, loadedEnabled_[at]);
    }
    LoadAll();
    lstHotKeys_Click();
}

void FLexicon::ShowModeless() {
    codeBox_->ShowModeless();
}

void FLexicon::QuerySave() {
    if (!Toolbar0->Buttons("btnSave")->Enabled()) return;
    if (forms::MsgBox("Do you want to save all changes before closing?", forms::vbYesNo | forms::vbQuestion,
                      "Save changes?") == forms::vbYes)
        SaveAll();
}

bool FLexicon::SettlePendingEdit() {
    if (!HasUnsavedChanges()) return true;
    const long answer = forms::MsgBox("Save the changes to the macros before the code database changes?",
                                      forms::vbYesNoCancel | forms::vbQuestion, "Save changes?");
    if (answer == forms::vbCancel) return false;
    if (answer == forms::vbYes) SaveAll();
    if (answer == forms::vbNo || !HasUnsavedChanges()) return true;
    // Keys that could not be saved, or that the user would not put over another program's change,
    // are still unsaved: the old database stays for them, and the user is told why it stayed.
    forms::MsgBox("The code database was not changed: the macros not saved are kept in the macro window, unsaved.",
                  forms::vbOKOnly | forms::vbInformation, kAppTitle);
    return false;
}

void FLexicon::DatabaseChanged() {
    for (long i = 0; i < lstHotKeys->ListCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        currentCode_[at].clear();
        loadedCode_[at].clear();
        loadedEnabled_[at] = false;
        loadedRows_[at] = codedb::RowRead{};
        lstHotKeys->Selected(i, false);
    }
    LoadAll();
    lstHotKeys_Click();
}

// --- The list and the code box ---

void FLexicon::lstHotKeys_Click() {
    const long i = lstHotKeys->ListIndex();
    if (i < 0) return;
    const std::string& code = currentCode_[static_cast<std::size_t>(i)];
    showingPrompt_ = code.empty();
    txtCode->Text(code.empty() ? kPrompt : code);
}

void FLexicon::txtCode_Change() {
    const long i = lstHotKeys->ListIndex();
    if (txtCode->Text() == kPrompt || i < 0) return;
    if (showingPrompt_) {
        // The first keys typed into the prompt replace it: what the user typed (or pasted) is what
        // differs from the prompt, wherever in it the caret stood.
        showingPrompt_ = false;
        const std::string prompt = kPrompt;
        const std::string text = txtCode->Text();
        std::size_t head = 0;
        while (head < prompt.size() && head < text.size() && prompt[head] == text[head]) ++head;
        std::size_t tail = 0;
        while (tail < prompt.size() - head && tail < text.size() - head &&
               prompt[prompt.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        const std::string typed = text.substr(head, text.size() - head - tail);
        // Kept here: a key typed over the whole prompt, selected, leaves the box holding just that
        // key, which putting back changes nothing and raises no change to keep it.
        currentCode_[static_cast<std::size_t>(i)] = typed;
        txtCode->Text(typed);
        txtCode->SelStart(static_cast<long>(typed.size()));
        return;
    }
    currentCode_[static_cast<std::size_t>(i)] = txtCode->Text();
}

bool FLexicon::KeyChanged(long i) const {
    const auto at = static_cast<std::size_t>(i);
    return currentCode_[at] != loadedCode_[at] || lstHotKeys->Selected(i) != loadedEnabled_[at];
}

bool FLexicon::HasUnsavedChanges() const {
    for (long i = 0; i < lstHotKeys->ListCount(); ++i) {
        if (KeyChanged(i)) return true;
    }
    return false;
}

void FLexicon::Timer1_Timer() {
    bool shown = false;
    {
        TimerPause pause(*Timer1);
        const bool changed = HasUnsavedChanges();
        if (changed)
            shown = SetHelp(kHelpChanged);
        else if (ActiveControl() == txtCode.get())
            shown = SetHelp(kHelpNote);
        else
            shown = SetHelp(kHelpList);
        for (const auto& button : {Toolbar0->Buttons("btnSave"), Toolbar1->Buttons("btnCancel")}) {
            if (button->Enabled() == changed) continue;
            shown = true;
            button->Enabled(changed);
        }
    }
    // A tick that showed nothing new says so: a long wait may pass over the next ones.
    if (!shown) Timer1->Quiet();
}

bool FLexicon::SetHelp(const std::string& text) {
    if (SHLabel1->Caption() == text) return false;
    SHLabel1->Caption(text);
    return true;
}

void FLexicon::KeyDown(forms::Control& source, int& keyCode, int& shift) {
    auto consume = [&] {
        keyCode = 0;
        shift = 0;
    };
    if (keyCode == 'S' && shift == win::vbCtrlMask) {
        consume();
        if (Toolbar0->Buttons("btnSave")->Enabled()) SaveAll();
        SetHelp(kHelpNote);
    } else if (keyCode == win::VK_ESCAPE) {
        consume();
        if (Toolbar1->Buttons("btnCancel")->Enabled()) CancelAll();
        SetHelp(kHelpNote);
    } else if (keyCode == win::VK_F6) {
        consume();
        forms::Control& other = &source == lstHotKeys.get() ? static_cast<forms::Control&>(*txtCode)
                                                           : static_cast<forms::Control&>(*lstHotKeys);
        if (other.Enabled() && other.Visible()) vb::ResumeNext([&] { other.SetFocus(); });
    }
}

void FLexicon::ToolbarClick(const forms::ButtonPtr& button) {
    const std::string& key = button->Key();
    if (key == "btnSave") {
        SaveAll();
    } else if (key == "btnCancel") {
        CancelAll();
    } else if (key == "btnRW") {
        ShowReservedWords();
    } else {
        codeBox_->ToolbarClick(key);
    }
}

void FLexicon::ShowReservedWords() {
    vb::ResumeNext([&] {
        CommonDialog1->HelpFile(fso::JoinPath(fso::AppPath(), "QRVN30.HLP"));
        CommonDialog1->HelpContext(kReservedWordsTopic);
        CommonDialog1->HelpCommand(forms::cdlHelpContext);
        CommonDialog1->ShowHelp();
    });
}

// --- Layout and closing ---

void FLexicon::Form_Resize() {
    const long w = Width();
    const long h = Height();
    // A placement that would be negative is not applied: the control keeps its previous one.
    vb::ResumeNext([&] { Frame1->Width(w); });
    vb::ResumeNext([&] { DBPanel4->Width(w - 150); });
    vb::ResumeNext([&] { Splitter1->Move(0, 435, w - 120, h - 1155); });
    vb::ResumeNext([&] { DBPanel5->Move(Splitter1->Left(), h - 680, Splitter1->Width()); });
    vb::ResumeNext([&] { SHLabel1->Width(DBPanel5->Width() - 45); });
}

void FLexicon::FitPanes() {
    vb::ResumeNext([&] { DBPanel3->Move(15, 15, DBPanel1->Width() - 45, DBPanel1->Height() - 45); });
    // The list's own border lies outside the panel's visible area.
    vb::ResumeNext([&] { lstHotKeys->Move(-15, -15, DBPanel3->Width() + 30, DBPanel3->Height() + 30); });
    vb::ResumeNext([&] { txtCode->Move(15, 15, DBPanel2->Width() - 45, DBPanel2->Height() - 45); });
}

void FLexicon::Form_QueryUnload(int& cancel, int unloadMode) {
    codeBox_->QueryUnload(cancel, unloadMode);
}

void FLexicon::Form_Unload(int& /*cancel*/) {
    vb::ResumeNext([&] { globals::CUtility::DetachForm(*this); });
    codeBox_->StoreSplit();
}

void FLexicon::EnableParentNotify() {
    for (forms::Control* c : {static_cast<forms::Control*>(txtCode.get()), static_cast<forms::Control*>(lstHotKeys.get()),
                              static_cast<forms::Control*>(Frame1.get())}) {
        shared::ClearNoParentNotify(*c);
    }
}

}  // namespace lexicon
