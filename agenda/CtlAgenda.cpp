/*
 * Builds the report list inside a panel and turns list events into the task list's commands. Each
 * command goes through the globals to the task list, so none runs until SetoG is called. A 750 ms
 * timer saves the column widths and sort order, but only for the control of the host the task list
 * now shows. A closing window saves them once more.
 */
#include "agenda/CtlAgenda.h"

#include "contracts/AgendaHost.h"
#include "contracts/CAgenda.h"
#include "globals/CGlobals.h"
#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace agenda {

namespace {


// Plain functions, so Command can take them as a function pointer.
void New(globals::CGlobals& oG) { oG.Agenda()->oCommandbars_ClickedNew(); }
void Edit(globals::CGlobals& oG) { oG.Agenda()->oCommandbars_ClickedEdit(); }
void Delete(globals::CGlobals& oG) { oG.Agenda()->oCommandbars_ClickedDelete(); }

}  // namespace

CtlAgenda::CtlAgenda()
    : forms::UserControl("CtlAgenda"), settings_(kAgendaSection, {329, 1460, 1000, 4000, 1000}) {
    DBPanel1_ = Add<shared::DBPanel>("DBPanel1");
    DBPanel1_->ControlContainer(true);
    // The list sits inside the panel, which frames it.
    ListView1_ = Add<forms::ListView>("ListView1", -1, DBPanel1_.get());
    ImageList1_ = Add<forms::ImageList>("ImageList1");
    ImageList2_ = Add<forms::ImageList>("ImageList2");
    Timer1_ = Add<forms::Timer>("Timer1");

    DBPanel1_->BackStyle(1);
    DBPanel1_->TabStop(false);
    // ImageList1 gives the first column header its icon; ImageList2 gives the rows their small
    // icons.
    ImageList1_->ListImages().Add(0, "imgTick", std::make_shared<win::Picture>("imgTick"));
    ImageList2_->ListImages().Add(0, "imgTask", std::make_shared<win::Picture>("imgTask"));
    ListView1_->View(forms::lvwReport);
    ListView1_->ColumnHeaderIcons(ImageList1_);
    ListView1_->SmallIcons(ImageList2_);
    ListView1_->HideSelection(false);
    ListView1_->FullRowSelect(true);
    ListView1_->Font().Name("Tahoma");
    ListView1_->Font().Size(8.25f);
    // The first column has no caption and carries the header icon; the next four match the
    // subitems AddRow writes: name, project, notes and date added.
    ListView1_->ColumnHeaders().Add(0, "", "", 440, forms::lvwColumnLeft, 1);
    ListView1_->ColumnHeaders().Add(0, "", "Task name", 1440);
    ListView1_->ColumnHeaders().Add(0, "", "Project", 1440);
    ListView1_->ColumnHeaders().Add(0, "", "Notes", 3440);
    ListView1_->ColumnHeaders().Add(0, "", "Added", 1440);
    Timer1_->Interval(750);
    Timer1_->Enabled(true);

    events_.push_back(Show.Connect([this] { UserControl_Show(); }));
    events_.push_back(Resize.Connect([this] { UserControl_Resize(); }));
    events_.push_back(DBPanel1_->Resize.Connect([this] { DBPanel1_Resize(); }));
    // Focus reaching the panel is passed on to the list.
    events_.push_back(DBPanel1_->GotFocus.Connect([this] { vb::ResumeNext([&] { ListView1_->SetFocus(); }); }));
    events_.push_back(ListView1_->ColumnClick.Connect([this](forms::ColumnHeaderPtr c) { ListView1_ColumnClick(c); }));
    events_.push_back(ListView1_->DblClick.Connect([this] { ListView1_DblClick(); }));
    events_.push_back(ListView1_->KeyDown.Connect([this](int& k, int& s) { ListView1_KeyDown(k, s); }));
    events_.push_back(ListView1_->MouseMove.Connect([this](int, int, float x, float y) { ListView1_MouseMove(x, y); }));
    events_.push_back(ListView1_->MouseDown.Connect([this](int b, int, float, float) { ListView1_MouseDown(b); }));
    events_.push_back(ListView1_->MouseUp.Connect([this](int, int, float, float) { ListView1_MouseUp(); }));
    events_.push_back(Timer1_->Tick.Connect([this] { Timer1_Timer(); }));
}

CtlAgenda::~CtlAgenda() { events_.clear(); }

bool CtlAgenda::IsCurrent() const {
    if (!oG_ || !oG_->Agenda()) return false;
    const auto host = oG_->Agenda()->oContainer();
    // Both hosts hold a control; only the one the current container holds counts as current.
    return host && host->AgendaControl().get() == static_cast<const contracts::CtlAgenda*>(this);
}

void CtlAgenda::Command(void (*command)(globals::CGlobals&)) {
    vb::ResumeNext([&] {
        // A missing globals or task list raises an error that ResumeNext swallows, so the command
        // is skipped.
        if (!oG_ || !oG_->Agenda()) throw vb::Error(vb::kErrObjectRequired);
        command(*oG_);
    });
}

void CtlAgenda::UserControl_Show() {
    // Saved widths and sort order are applied before the first layout.
    settings_.Apply(*ListView1_);
    UserControl_Resize();
}

void CtlAgenda::UserControl_Resize() {
    vb::ResumeNext([&] { DBPanel1_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
}

void CtlAgenda::DBPanel1_Resize() {
    // A panel too small for the list leaves the list where it was.
    vb::ResumeNext([&] { ListView1_->Move(15, 15, DBPanel1_->Width() - 45, DBPanel1_->Height() - 45); });
}

void CtlAgenda::ListView1_ColumnClick(const forms::ColumnHeaderPtr& ColumnHeader) {
    if (ColumnHeader) shared::ListViewSettings::ColumnClick(*ListView1_, *ColumnHeader);
}

void CtlAgenda::Timer1_Timer() {
    // A tick that had nothing to write changed nothing: a long wait may pass over the next ones.
    if (!IsCurrent() || !settings_.Save(*ListView1_)) Timer1_->Quiet();
}

void CtlAgenda::DumpWidths() {
    if (IsCurrent()) settings_.Save(*ListView1_);
}

void CtlAgenda::OnWindowDestroyed() {
    // Widths are saved before the window goes, while the list still holds them.
    DumpWidths();
    forms::UserControl::OnWindowDestroyed();
}

// The row under the pointer, or null over empty space, is kept for the double click.
void CtlAgenda::ListView1_MouseMove(float X, float Y) { rowUnderMouse_ = ListView1_->HitTest(X, Y); }

void CtlAgenda::ListView1_DblClick() {
    // A double click over empty space adds a task; a double click over a row edits it.
    if (!rowUnderMouse_) {
        Command(New);
    } else {
        Command(Edit);
    }
}

void CtlAgenda::ListView1_KeyDown(int& KeyCode, int& Shift) {
    const bool rows = ListView1_->ListItems().Count() > 0;
    // Enter edits when there are rows and no modifier, and adds when any modifier is held or the
    // list is empty; Delete needs rows and no modifier.
    if (KeyCode == win::VK_RETURN) {
        if (Shift != 0 || !rows) {
            Command(New);
        } else {
            Command(Edit);
        }
    } else if (KeyCode == win::VK_DELETE && Shift == 0 && rows) {
        Command(Delete);
    }
}

void CtlAgenda::ListView1_MouseDown(int Button) { lastButton_ = Button; }

void CtlAgenda::ListView1_MouseUp() {
    // MouseUp carries no button, so the button of the last press decides.
    if (lastButton_ == win::vbRightButton) MenuPopupAsked.Raise();
}

}  // namespace agenda
