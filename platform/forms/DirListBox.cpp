/*
 * Holds a folder path and the full paths of its sub-folders, read from the file system each time
 * the path is set. Path refills the list and raises Change only when the string differs; ListIndex
 * only selects and raises Click. UserOpen turns a chosen entry into the new Path.
 */
#include "platform/forms/DirListBox.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/vb/Ascii.h"
#include "platform/vb/Error.h"

namespace forms {

namespace fs = std::filesystem;

void DirListBox::Path(const std::string& path) {
    // Compared before Fill. Because Fill throws before changing anything, a missing folder leaves
    // Path and the list as they were and raises no Change. Setting the same path refills the list
    // without Change.
    const bool changed = path != path_;
    Fill(path);
    if (changed) Change.Raise();
}

void DirListBox::Fill(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) throw vb::Error(vb::kErrPathNotFound);
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(path, fs::directory_options::skip_permission_denied, ec)) {
        std::error_code ec2;
        // Each entry has its own error code, so one unreadable entry is skipped without ending the
        // listing.
        if (entry.is_directory(ec2)) folders.push_back(entry.path().string());
    }
    // Full paths are compared in lowercase. They share one parent prefix, so this orders by folder
    // name.
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return vb::AsciiLower(a) < vb::AsciiLower(b); });
    subFolders_ = std::move(folders);
    // Selection is reset because the old index pointed into the old list.
    listIndex_ = -1;
    path_ = path;
}

void DirListBox::OnWindowCreated() {
    if (!path_.empty()) return;
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec || !fs::is_directory(current, ec)) return;
    Fill(current.string());
}

std::string DirListBox::List(long index) const {
    // Only -1 gives the Path itself; other negatives and indexes past the end give "".
    if (index == -1) return path_;
    if (index < 0 || index >= ListCount()) return "";
    return subFolders_[static_cast<std::size_t>(index)];
}

void DirListBox::ListIndex(long index) {
    if (index < -1 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    if (index == listIndex_) return;
    listIndex_ = index;
    Click.Raise();
}

void DirListBox::UserOpen(long index) {
    // A disabled or hidden box ignores the double-click.
    if (!Enabled() || !VisibleInHost()) return;
    if (index < 0 || index >= ListCount()) throw vb::Error(kErrInvalidPropertyValue);
    // A copy: filling the list replaces the entry the path would otherwise still point into.
    const std::string folder = subFolders_[static_cast<std::size_t>(index)];
    Path(folder);
}

}  // namespace forms
