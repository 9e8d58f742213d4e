#pragma once
// A drive list box.  Drive holds the drive part of what it is given: "C:" of "c:\data", the
// "\\server\share" of a network path, "/" for this system's absolute paths.  A change raises
// Change.
//
// Its list holds the drives of the machine.  This system has one: the root "/" its paths start
// from.  A drive that is not in the list is not there to be chosen: setting it raises 68, as
// choosing a drive that is not ready does.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

// The drive part of a path, as above; "" for a relative path.
std::string DrivePart(const std::string& path);

class DriveListBox : public Control {
public:
    DriveListBox() : Control("DriveListBox", "ThunderDriveListBox") {}
    const std::string& Drive() const { return drive_; }
    void Drive(const std::string& value);

    long ListCount() const { return static_cast<long>(drives_.size()); }
    // "" outside the list.
    std::string List(long index) const;
    // The entry of the current drive; -1 when it is not one of the machine's.  Setting it makes
    // that entry the Drive (380 outside the list).
    long ListIndex() const;
    void ListIndex(long index);

    vb::Event<> Change;

    // The user picks entry `index` of the list.
    void UserChoose(long index);

protected:
    std::string RenderValue() const override { return Quote(drive_); }

private:
    std::vector<std::string> drives_{"/"};
    std::string drive_ = "/";
};

}  // namespace forms
