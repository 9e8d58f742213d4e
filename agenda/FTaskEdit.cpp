/*
 * A modal dialog that adds or edits one task in a project's store. The caller sets the globals,
 * then calls AddNew or Edit, which fills the fields and shows the dialog. If Save passed its
 * checks, the task is written and its name returned; a cancel or failure returns "". Save refuses
 * an empty or duplicate name within the chosen project and fields too long to store, and hides the
 * dialog only when all checks pass. Two resize handlers keep the panel, buttons and status bar
 * fitted to the window.
 */
#include "agenda/FTaskEdit.h"

#include "agenda/CtlAgenda.h"
#include "contracts/AgendaHost.h"
#include "contracts/CAgenda.h"
#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "holdings/ColorMarks.h"
#include "holdings/ItemStringWriter.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItem.h"
#include "holdings/TaskItems.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/win/Screen.h"
#include "shared/DBPanel.h"

namespace agenda {

namespace {

constexpr long kHelpContext = 31;
constexpr long kShadowColor = static_cast<long>(0x80000010);

using vb::Need;

}  // namespace

FTaskEdit::FTaskEdit() : forms::Form("FTaskEdit") {
    BorderStyle(forms::vbSizable);
    HelpContextID(kHelpContext);
    forms::StdFont tahoma = Font();
    tahoma.Name("Tahoma");
    Font(tahoma);
    // The layout below is set for this client size; the resize handlers fit it afterwards.
    ClientSize(5580, 3825);

    // The panel holds the fields; the buttons and status bar sit on the form below it.
    DBPanel3_ = Add<shared::DBPanel>("DBPanel3");
    DBPanel3_->ControlContainer(true);
    DBPanel3_->BackStyle(1);
    DBPanel3_->TabStop(false);
    DBPanel3_->Move(15, 30, 5550, 3135);
    auto* panel = DBPanel3_.get();

    // In tab order: name, colour, notes, Save, Cancel.
    Label1_ = Add<forms::Label>("Label1", -1, panel);
    shpName_ = Add<forms::Shape>("shpName", -1, panel);
    txtName_ = Add<forms::TextBox>("txtName", -1, panel);
    Label2_ = Add<forms::Label>("Label2", -1, panel);
    shpColor_ = Add<forms::Shape>("shpColor", -1, panel);
    Picture1_ = Add<forms::PictureBox>("Picture1", -1, panel);
    cmbColor_ = Add<forms::ComboBox>("cmbColor", -1, Picture1_.get());
    Label3_ = Add<forms::Label>("Label3", -1, panel);
    lnNote_ = Add<forms::Line>("lnNote", -1, panel);
    txtNote_ = Add<forms::TextBox>("txtNote", -1, panel);
    cmdStart_ = Add<forms::CommandButton>("cmdStart");
    cmdCancel_ = Add<forms::CommandButton>("cmdCancel");
    StatusBar1_ = Add<forms::StatusBar>("StatusBar1");

    for (const auto& [label, caption] : {std::pair{Label1_, "Task name:"}, {Label2_, "Color:"}, {Label3_, "Notes:"}}) {
        label->Caption(caption);
        label->Font().Bold(true);
    }
    Label1_->Move(135, 120, 1080, 240);
    Label2_->Move(135, 540, 1080, 240);
    Label3_->Move(135, 975, 1785, 240);
    shpName_->BorderColor(kShadowColor);
    shpName_->Move(1230, 90, 3930, 300);
    txtName_->BorderStyle(0);
    txtName_->Move(1290, 120, 3795, 255);
    shpColor_->BorderColor(kShadowColor);
    shpColor_->Move(1230, 465, 3780, 300);
    Picture1_->BorderStyle(0);
    Picture1_->TabStop(false);
    Picture1_->Move(1275, 495, 3705, 240);
    cmbColor_->Style(forms::vbComboDropdownList);
    // The combo is placed 30 units up and left inside the borderless picture box and is wider than
    // it, so its edges fall outside the box.
    cmbColor_->Move(-30, -30, 3780);
    // The editor's own order; no mark is the black a task's text shows in.
    for (const long color : kColors) {
        cmbColor_->AddItem(color == 0 ? "Black" : holdings::ColorMarkName(color));
        // Each entry's ItemData keeps its colour value, which AddNew and Edit read back.
        cmbColor_->ItemData(cmbColor_->NewIndex(), color);
    }
    lnNote_->BorderColor(kShadowColor);
    lnNote_->X1(0);
    lnNote_->Y1(1215);
    lnNote_->X2(5535);
    lnNote_->Y2(1215);
    txtNote_->MultiLine(true);
    txtNote_->ScrollBars(2);
    txtNote_->Move(15, 1230, 5505, 1875);
    cmdStart_->Caption("&Save");
    // Enter presses Save through Default, and Esc presses Cancel through Cancel below.
    cmdStart_->Default(true);
    cmdStart_->Move(1335, 3300, 1410, 390);
    cmdCancel_->Caption("&Cancel");
    cmdCancel_->Cancel(true);
    cmdCancel_->Move(2835, 3300, 1410, 390);
    StatusBar1_->Move(0, 3525, 5580, 300);
    // The buttons reach into the status bar's band: they stay in front of it.
    cmdStart_->ZOrder(0);
    cmdCancel_->ZOrder(0);

    events_.push_back(cmdStart_->Click.Connect([this] { cmdStart_Click(); }));
    events_.push_back(cmdCancel_->Click.Connect([this] { cmdCancel_Click(); }));
    events_.push_back(Resize.Connect([this] { Form_Resize(); }));
    events_.push_back(DBPanel3_->Resize.Connect([this] { DBPanel3_Resize(); }));
    events_.push_back(Unload.Connect([this](int&) { Form_Unload(); }));
    events_.push_back(txtName_->GotFocus.Connect([this] { SelectAll(*txtName_); }));
    events_.push_back(txtNote_->GotFocus.Connect([this] { SelectAll(*txtNote_); }));
}

FTaskEdit::~FTaskEdit() { events_.clear(); }

std::string FTaskEdit::ReplaceHardReturns(const std::string& AString) {
    std::string out;
    std::string last;
    for (const char c : AString) {
        std::string piece(1, c);
        // A line break becomes one space unless the last piece written was a space: "a\r\nb" gives
        // "a b", the '\r' becoming the space and the '\n' dropping, and "a \nb" also gives "a b".
        if (c == '\r' || c == '\n') piece = last == " " ? "" : " ";
        out += piece;
        last = piece;
    }
    return out;
}

// --- Adding and editing ---

std::string FTaskEdit::AddNew() {
    Caption("Add a new task");
    globals::CUtility::AttachForm(*this);
    // An empty opening key makes Save check the name for duplicates.
    openingKey_.clear();
    project_.reset();
    vb::ResumeNext([&] {
        // The store is the active project's own, found by ItemFor, not the shown project of that
        // name.
        project_ = Need(Need(oG_).LoadedProjects()).ItemFor(Need(Need(oG_->VBInstance()).ActiveVBProject()));
    });
    std::shared_ptr<holdings::TaskItems> tasks;
    vb::ResumeNext([&] { tasks = Need(project_).TaskItems(); });
    // Nothing could be written: the caller says why, the editor is not shown.
    if (!tasks) return "";

    // A new task starts on the first colour in the list.
    vb::ResumeNext([&] { cmbColor_->ListIndex(0); });
    txtName_->Text("");
    txtNote_->Text("");
    // Show blocks until Save or Cancel hides the dialog.
    Show(forms::vbModal);
    if (!saved_) return "";

    const std::string name = txtName_->Text();
    // With no colour chosen, 0 is stored.
    const long color = cmbColor_->ListIndex() >= 0 ? cmbColor_->ItemData(cmbColor_->ListIndex()) : 0;
    // The name serves as both key and name; the notes are stored with line breaks replaced and
    // stamped with the current time.
    tasks->Add(name, name, ReplaceHardReturns(txtNote_->Text()), vb::Now().value, color);
    return name;
}

std::string FTaskEdit::Edit(const std::string& TaskKey) {
    Caption("Edit task");
    globals::CUtility::AttachForm(*this);
    openingKey_.clear();
    project_.reset();
    std::shared_ptr<holdings::TaskItem> task;
    vb::ResumeNext([&] {
        // The row is found by its key in the current host's list; its subitems give the project
        // and task names.
        const auto row = Need(Need(Need(oG_).Agenda()).oContainer()).AgendaControl()->ListView()->ListItems().Item(TaskKey);
        // The list shows the tasks of the project it shows for the row's project name.
        project_ = Need(oG_->LoadedProjects()).ShownItem(row->SubItems(2));
        task = Need(project_).TaskItems()->Item(row->SubItems(1));
    });
    // A row whose task is gone from the store: there is nothing to change.
    if (!task) return "";

    // Keeping the opening key lets Save skip the duplicate check when the name is unchanged.
    openingKey_ = task->Key();
    txtName_->Text(task->Name());
    txtNote_->Text(task->Description());
    // Selects the entry whose ItemData matches the task's colour; with no match the combo keeps
    // its current index.
    for (long i = 0; i < cmbColor_->ListCount(); ++i) {
        if (cmbColor_->ItemData(i) == task->ItemColor()) {
            cmbColor_->ListIndex(i);
            break;
        }
    }
    Show(forms::vbModal);
    if (!saved_) return "";

    const std::string name = txtName_->Text();
    task->SetName(name);
    // Key and name change together, matching how AddNew stores them.
    task->SetKey(name);
    task->SetDescription(ReplaceHardReturns(txtNote_->Text()));
    // The colour is written only when an entry is selected.
    if (cmbColor_->ListIndex() >= 0) task->SetItemColor(cmbColor_->ItemData(cmbColor_->ListIndex()));
    return name;
}

// --- Buttons ---

bool FTaskEdit::TaskNameExists(const std::string& name) const {
    bool exists = false;
    vb::ResumeNext([&] {
        // Searches by exact name in project_'s store; with no store, the error leaves the answer
        // false.
        for (const auto& task : Need(project_).TaskItems()->NewEnum()) {
            if (task->Name() == name) {
                exists = true;
                return;
            }
        }
    });
    return exists;
}

void FTaskEdit::Refuse(const char* message) {
    forms::MsgBox(message, forms::vbOKOnly | forms::vbCritical, kAgendaTitle);
    // Focus returns to the name, with its text selected so it can be retyped.
    vb::ResumeNext([&] { txtName_->SetFocus(); });
    SelectAll(*txtName_);
}

void FTaskEdit::cmdStart_Click() {
    const std::string name = txtName_->Text();
    // A new task, or an edit that changes the name, needs a name unused in the project and not
    // empty; an edit that keeps its opening name skips both checks.
    if (openingKey_.empty() || openingKey_ != name) {
        if (TaskNameExists(name)) {
            Refuse("Duplicate name, cannot save");
            return;
        }
        if (name.empty()) {
            Refuse("Name not specified, cannot save");
            return;
        }
    }
    if (TooLongToStore()) return;
    // saved_ tells AddNew or Edit, once Show returns, that the fields may be written.
    saved_ = true;
    Hide();
}

bool FTaskEdit::TooLongToStore() {
    constexpr std::size_t limit = holdings::ItemStringWriter::kMaxFieldLength;
    if (txtName_->Text().size() > limit) {
        Refuse("The task name is longer than 99,999 characters, cannot save");
        return true;
    }
    // Notes are measured after line breaks are replaced, since that text is what gets stored; the
    // name is measured as typed.
    if (ReplaceHardReturns(txtNote_->Text()).size() > limit) {
        forms::MsgBox("The notes are longer than 99,999 characters, cannot save", forms::vbOKOnly | forms::vbCritical,
                      kAgendaTitle);
        // The notes error moves focus to the notes box, not the name.
        vb::ResumeNext([&] { txtNote_->SetFocus(); });
        return true;
    }
    return false;
}

// Hiding without setting saved_ makes the caller return "".
void FTaskEdit::cmdCancel_Click() { Hide(); }

// Pairs with AttachForm in AddNew and Edit.
void FTaskEdit::Form_Unload() { globals::CUtility::DetachForm(*this); }

void FTaskEdit::SelectAll(forms::TextBox& box) {
    const win::HourglassScope hourglass;
    box.SelStart(0);
    // Selecting from 0 over the whole length highlights all the text when a box gets focus.
    box.SelLength(static_cast<long>(box.Text().size()));
}

// --- Layout ---

void FTaskEdit::Form_Resize() {
    const long w = Width();
    const long h = Height();
    // The panel leaves 150 units of width and 990 of height for the borders, buttons and status
    // bar.
    vb::ResumeNext([&] { DBPanel3_->Move(15, 30, w - 150, h - 990); });
    vb::ResumeNext([&] {
        // The two buttons, 90 apart, are centred: with w 5700 and width 1410, Save's left is (5700
        // - 2820 - 90) / 2 = 1395 and Cancel's is 1395 + 1410 + 90 = 2895, both 105 below the
        // panel.
        cmdStart_->Move((w - 2 * cmdStart_->Width() - 90) / 2, DBPanel3_->Top() + DBPanel3_->Height() + 105);
    });
    vb::ResumeNext([&] { cmdCancel_->Move(cmdStart_->Left() + cmdStart_->Width() + 90, cmdStart_->Top()); });
    // The status bar keeps a band 300 high at the bottom of the client area.
    vb::ResumeNext([&] { StatusBar1_->Move(0, ScaleHeight() - 300, ScaleWidth(), 300); });
}

void FTaskEdit::DBPanel3_Resize() {
    const long pw = DBPanel3_->Width();
    const long ph = DBPanel3_->Height();
    // With pw 5550 the name box is 4125 wide, its frame 4260, the picture box 4185 and the combo
    // 4260; the order matters since each width is read from one set before it.
    vb::ResumeNext([&] { txtName_->Width(pw - 1425); });
    vb::ResumeNext([&] { shpName_->Width(txtName_->Width() + 135); });
    vb::ResumeNext([&] { shpColor_->Width(shpName_->Width()); });
    vb::ResumeNext([&] { Picture1_->Width(shpName_->Width() - 75); });
    vb::ResumeNext([&] { cmbColor_->Width(shpName_->Width()); });
    // The notes fill the panel below the divider, with 15 units of margin.
    vb::ResumeNext([&] { txtNote_->Move(15, 1230, pw - 30, ph - 1270); });
    // The divider line ends at the notes box's right edge.
    lnNote_->X2(txtNote_->Width() + 15);
}

}  // namespace agenda
