#pragma once
// A drive list box.  Drive holds the drive part of what it is given: "C:" of "c:\data", the
// "\\server\share" of a network path, or "" for a path with no drive (this system's own paths).
// A change raises Change.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

// The drive part of a path, as above.
std::string DrivePart(const std::string& path);

class DriveListBox : public Control {
public:
    DriveListBox() : Control("DriveListBox", "ThunderDriveListBox") {}
    const std::string& Drive() const { return drive_; }
    void Drive(const std::string& value);

    vb::Event<> Change;

protected:
    std::string RenderValue() const override { return Quote(drive_); }

private:
    std::string drive_;
};

}  // namespace forms
