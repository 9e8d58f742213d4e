#pragma once
// The task list's visible body, held once by each of its two hosts: the tasks of the open projects
// in a report list framed by a bordered panel, and a timer that keeps the columns' widths and the
// sort order in the settings.  Double clicks and the Enter and Delete keys become the task list's
// New, Edit and Delete commands; a right click asks for the pop-up menu.
#include <memory>
#include <vector>

#include "contracts/CtlAgenda.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UserControl.h"
#include "shared/DBPanel.h"
#include "shared/ListViewSettings.h"

namespace globals {
class CGlobals;
}

namespace agenda {

inline constexpr const char* kAgendaSection = "Quorvane - Task List";
// The title of the task list's message boxes.
inline constexpr const char* kAgendaTitle = "Quorvane30Agenda";

class CtlAgenda : public forms::UserControl, public contracts::CtlAgenda {
public:
    CtlAgenda();
    ~CtlAgenda() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }
    // Saves the widths and the sort order when they changed and this is the list the user works with.
    void DumpWidths() override;
    std::shared_ptr<forms::ListView> ListView() const override { return ListView1_; }

    // Raised when the right button is released over the list after a right-button press.
    vb::Event<> MenuPopupAsked;

    shared::DBPanel& DBPanel1() const { return *DBPanel1_; }
    forms::Timer& Timer1() const { return *Timer1_; }

private:
    void UserControl_Show();
    void UserControl_Resize();
    void DBPanel1_Resize();
    void ListView1_ColumnClick(const forms::ColumnHeaderPtr& ColumnHeader);
    void ListView1_DblClick();
    void ListView1_KeyDown(int& KeyCode, int& Shift);
    void ListView1_MouseMove(float X, float Y);
    void ListView1_MouseDown(int Button);
    void ListView1_MouseUp();
    void Timer1_Timer();
    void OnWindowDestroyed() override;
    bool IsCurrent() const;
    // Calls the task list's New, Edit or Delete command.
    void Command(void (*command)(globals::CGlobals&));

    std::shared_ptr<globals::CGlobals> oG_;
    int lastButton_ = 0;
    forms::ListItemPtr rowUnderMouse_;
    std::shared_ptr<shared::DBPanel> DBPanel1_;
    std::shared_ptr<forms::ListView> ListView1_;
    std::shared_ptr<forms::ImageList> ImageList1_, ImageList2_;
    std::shared_ptr<forms::Timer> Timer1_;
    shared::ListViewSettings settings_;
    std::vector<vb::Connection> events_;
};

}  // namespace agenda
