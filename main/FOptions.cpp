/*
 * Builds the options dialog in code. A bordered panel holds the page selector, and beside it sit a
 * bold title label, a hint label and nine equal frames stacked at one place, with OK, Cancel and
 * Help below. The selector's SelectionMade shows the frame for the chosen page and sets the title,
 * or hides every frame when a group is picked. Check boxes enable their dependent controls, and
 * the folder box reports whether the database file is in it. The buttons run Ok and unload, unload
 * alone, or open help through the processor's common dialog.
 */
#include "main/FOptions.h"

#include "contracts/FInvisibleProcessor.h"
#include "globals/CDialogs.h"
#include "globals/CGlobals.h"
#include "main/CoreSettings.h"
#include "main/CtlOptionsSelector.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UpDown.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "shared/DBPanel.h"

namespace core {

namespace {

// The file that txtDbPath_Change looks for in the chosen folder.
constexpr const char* kDatabaseFile = "Ziruduzoda.dov";
// Every page frame sits at this rectangle, to the right of the selector panel. kRow is one line of
// controls and the step between rows.
constexpr long kPageLeft = 2430, kPageTop = 555, kPageWidth = 4485, kPageHeight = 3090;
constexpr long kRow = 300;

// The window background the dialog's panels are filled with, behind their flat-shadow border.
constexpr long kWindowBackground = static_cast<long>(0x80000005);

// Adds a control to the form, inside container when one is given, and sets its rectangle. An index
// other than -1 numbers controls that share one name, as the page frames and the buttons do.
template <class T>
std::shared_ptr<T> Place(forms::Form& form, const std::string& name, forms::Control* container, long left, long top,
                         long width, long height, int index = -1) {
    auto c = form.Add<T>(name, index, container);
    c->Move(left, top, width, height);
    return c;
}

// A flat-shadow panel with the window background. Callers place its child 15 in from each edge so
// the border shows.
std::shared_ptr<shared::DBPanel> Panel(forms::Form& form, const std::string& name, forms::Control* container, long left,
                                       long top, long width, long height) {
    auto panel = shared::DBPanel::Place(form, name, container, left, top, width, height, shared::dbBorderFlatShadow);
    panel->BackColor(kWindowBackground);
    return panel;
}

// The width runs from left to 120 short of the page's right edge; for example, left 390 gives 4485
// - 390 - 120 = 3975.
std::shared_ptr<forms::CheckBox> Check(forms::Form& form, const std::string& name, forms::Frame& page, long top,
                                       const std::string& caption, long left = 120) {
    auto c = Place<forms::CheckBox>(form, name, &page, left, top, kPageWidth - left - 120, kRow);
    c->Caption(caption);
    return c;
}

// Most callers use left 390 here, so the label carries on the caption of the check box above it.
void Text(forms::Form& form, const std::string& name, forms::Frame& page, long left, long top, long width,
          const std::string& caption) {
    Place<forms::Label>(form, name, &page, left, top, width, kRow)->Caption(caption);
}

// Two option buttons under one name with indexes 0 and 1, at tops 120 and 420, returned through
// pair.
void Options(forms::Form& form, std::shared_ptr<forms::OptionButton> (&pair)[2], const std::string& name,
             forms::Frame& page, const char* first, const char* second) {
    pair[0] = Place<forms::OptionButton>(form, name, &page, 120, 120, kPageWidth - 240, kRow, 0);
    pair[0]->Caption(first);
    pair[1] = Place<forms::OptionButton>(form, name, &page, 120, 120 + kRow, kPageWidth - 240, kRow, 1);
    pair[1]->Caption(second);
}

}  // namespace

FOptions::FOptions() : forms::Form("FOptions") {
    Caption("Quorvane - Options");
    BorderStyle(forms::vbFixedDialog);
    forms::StdFont font;
    font.Name("Tahoma");
    font.Size(8.25f);
    Font(font);
    HelpContextID(kHelpContext);
    ClientSize(7050, 4260);

    // The selector sits 15 inside the panel: 2145 = 2175 - 30 and 3495 = 3525 - 30 leave the
    // border visible on every side.
    DBPanel1 = Panel(*this, "DBPanel1", nullptr, 120, 120, 2175, 3525);
    CtlOptionsSelector1 = Place<CtlOptionsSelector>(*this, "CtlOptionsSelector1", DBPanel1.get(), 15, 15, 2145, 3495);
    // Every connection goes into events_, which keeps the handlers attached while the form lives.
    events_.push_back(CtlOptionsSelector1->SelectionMade.Connect(
        [this](short& index, std::string& caption) { CtlOptionsSelector1_SelectionMade(index, caption); }));

    Label3 = Place<forms::Label>(*this, "Label3", nullptr, kPageLeft, 120, kPageWidth, 375);
    // The title copies the dialog font and only makes it bold and larger.
    forms::StdFont title = font;
    title.Bold(true);
    title.Size(15.75f);
    Label3->Font(title);
    Label10 = Place<forms::Label>(*this, "Label10", nullptr, kPageLeft, kPageTop + 120, kPageWidth, kRow);
    // The hint is worded for a group selection, where SelectionMade hides every frame.
    Label10->Caption("Please select a more specific category.");

    // All nine frames share one rectangle; SelectionMade keeps at most one of them visible.
    for (int i = 0; i < kPages; ++i) {
        frmOptions[i] = Place<forms::Frame>(*this, "frmOptions", nullptr, kPageLeft, kPageTop, kPageWidth, kPageHeight, i);
    }
    // Run after the frames exist, because BuildPages places its controls into them.
    BuildPages();

    // Help is at the left, OK and Cancel at the right. The array index, not the creation order,
    // decides what cmdMain_Click does.
    cmdMain[2] = Place<forms::CommandButton>(*this, "cmdMain", nullptr, 120, 3780, 1095, 345, 2);
    cmdMain[2]->Caption("&Help");
    cmdMain[0] = Place<forms::CommandButton>(*this, "cmdMain", nullptr, 4620, 3780, 1095, 345, 0);
    cmdMain[0]->Caption("&OK");
    // Enter presses OK and Esc presses Cancel.
    cmdMain[0]->Default(true);
    cmdMain[1] = Place<forms::CommandButton>(*this, "cmdMain", nullptr, 5820, 3780, 1095, 345, 1);
    cmdMain[1]->Caption("&Cancel");
    cmdMain[1]->Cancel(true);
    for (int i = 0; i < 3; ++i) {
        // i is captured by value, so each button passes its own index.
        events_.push_back(cmdMain[i]->Click.Connect([this, i] { cmdMain_Click(i); }));
    }
}

FOptions::~FOptions() = default;

void FOptions::BuildPages() {
    // Page 0: the option pair takes rows 0 and 1, so the toolbar box goes on row 3, at 120 + 900 =
    // 1020.
    auto& p0 = *frmOptions[0];
    Options(*this, optPEViewDock, "optPEViewDock", p0, "Show as a normal window", "Show as a dockable window");
    chkToolbar = Check(*this, "chkToolbar", p0, 120 + 3 * kRow, "Toolbar is visible");

    auto& p1 = *frmOptions[1];
    // Each long caption continues in an indented label on the next row, and an empty row follows
    // each pair.
    chkUnderscore = Check(*this, "chkUnderscore", p1, 120, "Assume that the *_* pattern identifies an event");
    Text(*this, "lblUnderscore", p1, 390, 120 + kRow, kPageWidth - 510, "procedure (less precise, but faster)");
    chkMember = Check(*this, "chkMember", p1, 120 + 3 * kRow, "Remember what procedure was opened at the");
    Text(*this, "lblMember", p1, 390, 120 + 4 * kRow, kPageWidth - 510, "last IDE's shutdown");
    chkSaveRefresh = Check(*this, "chkSaveRefresh", p1, 120 + 6 * kRow, "Save event triggers component refresh");
    Text(*this, "lblSaveRefresh", p1, 390, 120 + 7 * kRow, kPageWidth - 510, "(strongly recommended to be checked)");
    chkAutoRefresh =
        Check(*this, "chkAutoRefresh", p1, 120 + 9 * kRow, "Use automatic refresh when adding/renaming routines");

    // Pages 2 to 4 each hold one option pair.
    Options(*this, optWViewDock, "optWViewDock", *frmOptions[2], "Show as a normal window", "Show as a dockable window");
    Options(*this, optWkspDblClick, "optWkspDblClick", *frmOptions[3], "Double-clicking opens the item",
            "Double-clicking selects the item in Project Explorer");
    Options(*this, optTViewDock, "optTViewDock", *frmOptions[4], "Show as a normal window", "Show as a dockable window");

    auto& p5 = *frmOptions[5];
    chkAutoSave = Check(*this, "chkAutoSave", p5, 120, "Enable the autosave feature");
    // Lowered by 45 to line up with the text box in the panel beside it.
    Text(*this, "lblAutoSave", p5, 390, 120 + kRow + 45, 1350, "Autosave interval:");
    // The panel is kRow + 30 high, so a box placed 15 inside it fills kRow exactly.
    DBPanelAutoSave = Panel(*this, "DBPanelAutoSave", &p5, 1800, 120 + kRow, 615, kRow + 30);
    txtAutoSave = Place<forms::TextBox>(*this, "txtAutoSave", DBPanelAutoSave.get(), 15, 15, 345, kRow);
    txtAutoSave->MaxLength(2);
    udAutoSave = Place<forms::UpDown>(*this, "udAutoSave", DBPanelAutoSave.get(), 360, 15, 240, kRow);
    udAutoSave->Min(0);
    udAutoSave->Max(120);
    udAutoSave->Increment(1);
    // The up-down counts 0 to 120 in steps of one and is tied to the box as its buddy.
    udAutoSave->BuddyControl(txtAutoSave);
    Text(*this, "lblMinutes", p5, 2490, 120 + kRow + 45, 1000, "minute(s)");
    // Indented to 390 under chkAutoSave, whose click handler enables or disables it.
    chkAsk = Check(*this, "chkAsk", p5, 120 + 2 * kRow + 90, "Ask for confirmation before every autosave", 390);
    chkBackup = Check(*this, "chkBackup", p5, 120 + 4 * kRow, "Force the Visual Basic IDE to create backup copies");
    Text(*this, "lblBackup", p5, 390, 120 + 5 * kRow, kPageWidth - 510, "when saving files");

    auto& p6 = *frmOptions[6];
    Text(*this, "lblDbPath", p6, 120, 120, kPageWidth - 240, "Location of the 'Ziruduzoda.dov' code database:");
    DBPanelDbPath = Panel(*this, "DBPanelDbPath", &p6, 120, 120 + kRow, 3300, kRow + 30);
    txtDbPath = Place<forms::TextBox>(*this, "txtDbPath", DBPanelDbPath.get(), 15, 15, 3270, kRow);
    // The Change button sits right of the path panel: 120 + 3300 = 3420, then a gap of 75.
    cmdDbPath = Place<forms::CommandButton>(*this, "cmdDbPath", &p6, 3495, 120 + kRow, 855, kRow + 30);
    cmdDbPath->Caption("Change");
    // Empty until txtDbPath_Change first runs.
    lblDbStatus = Place<forms::Label>(*this, "lblDbStatus", &p6, 120, 120 + 2 * kRow + 120, kPageWidth - 240, kRow);

    auto& p7 = *frmOptions[7];
    Text(*this, "lblHistory1", p7, 120, 165, 2700, "After viewing a procedure more than");
    DBPanelHistory = Panel(*this, "DBPanelHistory", &p7, 2880, 120, 615, kRow + 30);
    txtHistory = Place<forms::TextBox>(*this, "txtHistory", DBPanelHistory.get(), 15, 15, 345, kRow);
    txtHistory->MaxLength(2);
    txtHistory->Text("0");
    udHistory = Place<forms::UpDown>(*this, "udHistory", DBPanelHistory.get(), 360, 15, 240, kRow);
    udHistory->Min(0);
    // Seconds from 0 to 60, in the same panel layout as the autosave interval.
    udHistory->Max(60);
    udHistory->Increment(1);
    udHistory->BuddyControl(txtHistory);
    Text(*this, "lblHistory2", p7, 3570, 165, 800, "seconds,");
    Text(*this, "lblHistory3", p7, 120, 165 + kRow + 60, kPageWidth - 240, "put it into the history list");

    auto& p8 = *frmOptions[8];
    chkControlSpy = Check(*this, "chkControlSpy", p8, 120, "Spy control rename operations");
    Text(*this, "lblControlSpy", p8, 390, 120 + kRow, kPageWidth - 510,
         " (good for automatic control name replacing in code)");
    chkControlSpyConfirm =
        Check(*this, "chkControlSpyConfirm", p8, 120 + 2 * kRow + 90, "Ask for confirmation before replace operation", 390);

    // These handlers keep dependent controls in step as the user edits; nothing here fires them
    // for the initial state.
    events_.push_back(chkAutoSave->Click.Connect([this] { chkAutoSave_Click(); }));
    events_.push_back(chkControlSpy->Click.Connect([this] { chkControlSpy_Click(); }));
    events_.push_back(cmdDbPath->Click.Connect([this] { cmdDbPath_Click(); }));
    events_.push_back(txtDbPath->Change.Connect([this] { txtDbPath_Change(); }));
    for (auto* box : {txtAutoSave.get(), txtHistory.get(), txtDbPath.get()}) {
        // box is captured by value, so each handler selects the text in its own box.
        events_.push_back(box->GotFocus.Connect([box] { SelectAll(*box); }));
    }
    // The number boxes take digits and Backspace only.
    for (auto* box : {txtAutoSave.get(), txtHistory.get()}) {
        events_.push_back(box->KeyPress.Connect([](int& KeyAscii) {
            // Setting KeyAscii to 0 drops the key: 'a' is dropped, while '7' and Backspace pass.
            if (!(KeyAscii >= '0' && KeyAscii <= '9') && KeyAscii != '\b') KeyAscii = 0;
        }));
    }
}

void FOptions::CtlOptionsSelector1_SelectionMade(short& Index, std::string& Caption) {
    // Hides every frame and then shows the chosen one. Index -1, or anything from 9 up, leaves all
    // of them hidden, and the caption is set either way.
    for (const auto& frame : frmOptions) frame->Visible(false);
    if (Index >= 0 && Index < kPages) frmOptions[Index]->Visible(true);
    Label3->Caption(Caption);
}

void FOptions::chkAutoSave_Click() {
    // Anything other than checked disables the interval box, its up-down and the confirmation box.
    const bool on = chkAutoSave->Value() == forms::vbChecked;
    txtAutoSave->Enabled(on);
    udAutoSave->Enabled(on);
    chkAsk->Enabled(on);
}

void FOptions::chkControlSpy_Click() {
    // The confirmation box is usable only while spying is checked.
    chkControlSpyConfirm->Enabled(chkControlSpy->Value() == forms::vbChecked);
}

void FOptions::cmdDbPath_Click() {
    std::string folder;
    vb::ResumeNext([&] { folder = globals::CDialogs::BrowseForFolder(txtDbPath->Text()); });
    // If the browse fails or returns nothing, the box keeps its text.
    if (!folder.empty()) txtDbPath->Text(folder);
}

void FOptions::txtDbPath_Change() {
    // Runs on every change, including the one cmdDbPath makes, so the status always matches the
    // current text; a folder X is tested as X joined with kDatabaseFile.
    const bool present = fso::FileExists(fso::JoinPath(txtDbPath->Text(), kDatabaseFile));
    lblDbStatus->Caption(present ? "This folder contains a 'Ziruduzoda.dov' file."
                                 : "This folder does not contain a 'Ziruduzoda.dov' file.");
}

void FOptions::cmdMain_Click(int Index) {
    // 0 applies the pages through Ok and then unloads; 1 unloads with nothing written; 2 opens
    // help and leaves the dialog open.
    switch (Index) {
    case 0:
        Ok();
        forms::Unload(*this);
        break;
    case 1: forms::Unload(*this); break;
    case 2: Help(); break;
    default: break;
    }
}

void FOptions::Help() {
    vb::ResumeNext([&] {
        // Help goes through the processor's common dialog, so oG and its processor must exist; any
        // failure along the way is ignored.
        auto& dialog = vb::Need(vb::Need(vb::Need(oG_).InvisibleProcessor()).CommonDialog1());
        dialog.HelpFile(fso::JoinPath(fso::AppPath(), kHelpFileName));
        dialog.HelpContext(kHelpContext);
        // With cdlHelpContext, ShowHelp opens the topic numbered by HelpContext.
        dialog.HelpCommand(forms::cdlHelpContext);
        dialog.ShowHelp();
    });
}

void FOptions::SelectAll(forms::TextBox& box) {
    // Selects the whole text from its start, so typing replaces the old value.
    box.SelStart(0);
    box.SelLength(static_cast<long>(box.Text().size()));
}

}  // namespace core
