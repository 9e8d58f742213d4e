#pragma once
// The workbench's visible body, held once by each of its two hosts: the list of shortcuts with the
// explorer's node pictures, framed by a bordered panel, and a timer that keeps the list's column
// widths and sort order in the settings.  It turns double clicks, Enter and Delete into opening,
// selecting and deleting the selected shortcut, and a right click into a request for the pop-up
// menu; the workbench component adds, colours and removes the rows.
#include <memory>
#include <string>
#include <vector>

#include "contracts/CtlWorkbench.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UserControl.h"
#include "shared/DBPanel.h"
#include "shared/ListViewSettings.h"

namespace globals {
class CGlobals;
}

namespace workbench {

inline constexpr const char* kWorkbenchSection = "Quorvane - Workbench";
// The title of the workbench's message boxes.
inline constexpr const char* kWorkbenchTitle = "Workbench";

class CtlWorkbench : public forms::UserControl, public contracts::CtlWorkbench {
public:
    CtlWorkbench();
    ~CtlWorkbench() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    void ViewCode() override;
    void WrapOpenDocument() override {}
    void DeleteShortcut() override;
    void WrapRemoveListItem() override;
    void RemoveProjectFromList(const std::string& ProjectName) override;
    void ViewObject() override;
    void SelectInExplorer() override;
    std::shared_ptr<forms::ListView> ListViewBench() const override { return lvwBench_; }
    std::shared_ptr<forms::ImageList> ImageListNodes() const override { return imgNodes_; }
    // Saves the widths and the sort order when they changed and this is the list the user works with.
    void DumpWidths() override;

    // Raised when the right button is released over the list after a right-button press.
    vb::Event<> MenuPopupAsked;

    // 1 plus the number of separators in the key: 1 a project, 2 a component, 3 a member.
    static long GetKeyLevel(const std::string& key, const std::string& separator);
    // The images of the components that open in a designer.
    static bool IsDesignerImage(const std::string& imageKey);

    shared::DBPanel& DBPanel1() const { return *DBPanel1_; }
    forms::Timer& Timer1() const { return *Timer1_; }

private:
    void UserControl_Show();
    void UserControl_Resize();
    void lvwBench_DblClick();
    void lvwBench_KeyDown(int& KeyCode, int& Shift);
    void lvwBench_MouseDown(int Button);
    void lvwBench_MouseUp();
    void lvwBench_ColumnClick(const forms::ColumnHeaderPtr& ColumnHeader);
    void Timer1_Timer();
    void OnWindowDestroyed() override;

    std::string Separator() const;
    std::string SelectedKey() const;
    // The selected key's project, component and member parts.
    void SplitSelectedKey(std::string& project, std::string& component, std::string& member) const;
    std::string SelectedImageKey() const;
    // The list the user works with: this control belongs to the workbench's current host.
    bool IsCurrent() const;
    void ReportMissing();

    std::shared_ptr<globals::CGlobals> oG_;
    int lastButton_ = 0;
    std::shared_ptr<forms::ListView> lvwBench_;
    std::shared_ptr<forms::ImageList> imgNodes_;
    std::shared_ptr<shared::DBPanel> DBPanel1_;
    std::shared_ptr<forms::Timer> Timer1_;
    shared::ListViewSettings settings_;
    std::vector<vb::Connection> events_;
};

}  // namespace workbench
