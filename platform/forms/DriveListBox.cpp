/*
 * Reduces a path to its drive part and keeps a current drive that must be one of drives_, which
 * holds only "/". Drive raises Change only when the drive part differs. ListIndex and UserChoose
 * both go through Drive, so they share its checks and its event.
 */
#include "platform/forms/DriveListBox.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/Ascii.h"
#include "platform/vb/Error.h"

namespace forms {

// Examples: "c:\data" gives "C:", "\\srv\pub\x" gives "\\srv\pub", "\\srv" gives "\\srv", "/home"
// gives "/", and "data" gives "".
std::string DrivePart(const std::string& path) {
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        std::string d = path.substr(0, 2);
        // Uppercased so that "c:" and "C:" name the same drive.
        d[0] = vb::AsciiUpper(d[0]);
        return d;
    }
    // Both leading separators must be the same character; "/\x" falls through to "/".
    if (path.size() > 2 && (path[0] == '\\' || path[0] == '/') && path[1] == path[0]) {
        // \\server\share: up to the separator after the share name.
        const std::size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos) return path;
        const std::size_t share = path.find_first_of("\\/", server + 1);
        return share == std::string::npos ? path : path.substr(0, share);
    }
    if (!path.empty() && path[0] == '/') return "/";
    return "";
}

void DriveListBox::Drive(const std::string& value) {
    const std::string next = DrivePart(value);
    // With only "/" in the list, a letter drive, a network share or a relative path raises 68
    // here. The check comes before the comparison, so nothing changes on failure.
    if (std::find(drives_.begin(), drives_.end(), next) == drives_.end()) throw vb::Error(vb::kErrDeviceUnavailable);
    if (next == drive_) return;
    drive_ = next;
    Change.Raise();
}

std::string DriveListBox::List(long index) const {
    if (index < 0 || index >= ListCount()) return "";
    return drives_[static_cast<std::size_t>(index)];
}

long DriveListBox::ListIndex() const {
    const auto it = std::find(drives_.begin(), drives_.end(), drive_);
    return it == drives_.end() ? -1 : static_cast<long>(it - drives_.begin());
}

void DriveListBox::ListIndex(long index) {
    if (index < 0 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    Drive(drives_[static_cast<std::size_t>(index)]);
}

void DriveListBox::UserChoose(long index) {
    // A disabled or hidden box ignores the pick. ListIndex checks the range and raises 380.
    if (!Enabled() || !VisibleInHost()) return;
    ListIndex(index);
}

}  // namespace forms
