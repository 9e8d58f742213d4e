#pragma once
// The task editor: the modal window in which the user writes a new task of the active project or
// changes one of the task list's tasks (name, colour, notes).  It refuses a missing name and a name
// the task's project already has, writes the task into the state store, and tells its caller the
// saved name, or "" when nothing was written.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace forms {
class ComboBox;
class CommandButton;
class Label;
class Line;
class PictureBox;
class Shape;
class StatusBar;
class TextBox;
}  // namespace forms
namespace globals {
class CGlobals;
}
namespace holdings {
class LoadedProject;
class TaskItem;
}
namespace shared {
class DBPanel;
}

namespace agenda {

class FTaskEdit : public forms::Form {
public:
    FTaskEdit();
    ~FTaskEdit() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    // A new task of the IDE's active project; "" when the user cancels or no project is active.
    std::string AddNew();
    // The task listed under the task list's row key `TaskKey`, in that row's project; "" when the
    // user cancels or the task is not there (the editor is then not shown).
    std::string Edit(const std::string& TaskKey);
    // Line breaks become blanks: a carriage return or line feed after a blank adds nothing, after
    // anything else one blank.
    static std::string ReplaceHardReturns(const std::string& AString);

    // The colours of the colour list, in its order, and their names.
    static constexpr long kColors[] = {0, 8388608, 32768, 128, 16711680, 65280, 255, 8421504};

    // --- The parts a user sees and the host drives ---
    forms::TextBox& txtName() const { return *txtName_; }
    forms::TextBox& txtNote() const { return *txtNote_; }
    forms::ComboBox& cmbColor() const { return *cmbColor_; }
    forms::CommandButton& cmdStart() const { return *cmdStart_; }
    forms::CommandButton& cmdCancel() const { return *cmdCancel_; }
    shared::DBPanel& DBPanel3() const { return *DBPanel3_; }

private:
    void cmdStart_Click();
    void cmdCancel_Click();
    void Form_Resize();
    void DBPanel3_Resize();
    void Form_Unload();
    void SelectAll(forms::TextBox& box);
    bool TaskNameExists(const std::string& name) const;
    void Refuse(const char* message);
    // A text the companion file cannot keep whole is refused, never cut on the way.
    bool TooLongToStore();

    std::shared_ptr<globals::CGlobals> oG_;
    bool saved_ = false;
    std::string openingKey_;
    // The state the task is written to: the active project's own when adding (a copy opened beside
    // a same-named project has its own), the row's project's when editing.
    std::shared_ptr<holdings::LoadedProject> project_;

    std::shared_ptr<shared::DBPanel> DBPanel3_;
    std::shared_ptr<forms::Label> Label1_, Label2_, Label3_;
    std::shared_ptr<forms::Shape> shpName_, shpColor_;
    std::shared_ptr<forms::TextBox> txtName_, txtNote_;
    std::shared_ptr<forms::PictureBox> Picture1_;
    std::shared_ptr<forms::ComboBox> cmbColor_;
    std::shared_ptr<forms::Line> lnNote_;
    std::shared_ptr<forms::CommandButton> cmdStart_, cmdCancel_;
    std::shared_ptr<forms::StatusBar> StatusBar1_;
    std::vector<vb::Connection> events_;
};

}  // namespace agenda
