#pragma once
// The folder chooser control: a drive list, a folder list and OK/Cancel.  SelectedPath follows the
// folder list; OK and Cancel set the result (Cancel: "") and raise ButtonClicked.  On this system
// the one drive is "/", and a drive's current folder is the program's working folder.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CommandButton.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/DriveListBox.h"
#include "platform/forms/UserControl.h"
#include "platform/vb/Event.h"

namespace carryover {

class ChooseDir : public forms::UserControl {
public:
    ChooseDir();
    ~ChooseDir() override;

    // The gap in twips between the folder list and the buttons (120 for a new control).
    long FoldersToButtonsDistance();
    void FoldersToButtonsDistance(long value);
    std::string SelectedPath();
    // A folder that is not empty points the lists at it.
    void SelectedPath(const std::string& value);

    vb::Event<> ButtonClicked;
    vb::Event<> SelectionChanged;

    void cmdCancel_Click();
    void cmdMain_Click();
    void dirX_Change();
    void driveX_Change();
    void UserControl_Resize();
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const forms::PropertyBag& PropBag);
    void UserControl_WriteProperties(forms::PropertyBag& PropBag);

    std::shared_ptr<forms::DriveListBox> driveX;
    std::shared_ptr<forms::DirListBox> dirX;
    std::shared_ptr<forms::CommandButton> cmdMain;
    std::shared_ptr<forms::CommandButton> cmdCancel;

private:
    void SyncControls();
    void Layout();

    long foldersToButtonsDistance_ = 120;
    std::string selectedPath_;
    std::vector<vb::Connection> events_;
};

// The current folder of a drive of the drive list (for "/", the working folder).
std::string DriveCurrentFolder(const std::string& drive);

// A folder as the lists show it: "." and ".." resolved, no trailing separator but the root's.
std::string NormalFolder(const std::string& path);

}  // namespace carryover
