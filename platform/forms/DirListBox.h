#pragma once
// A folder list box: Path is the current folder (one that does not exist raises 76); List(i)
// for i >= 0 gives its sub-folders in name order (ignoring case).  A change of Path raises Change.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

class DirListBox : public Control {
public:
    DirListBox() : Control("DirListBox", "ThunderDirListBox") {}
    const std::string& Path() const { return path_; }
    void Path(const std::string& path);
    long ListCount() const { return static_cast<long>(subFolders_.size()); }
    std::string List(long index) const;
    long ListIndex() const { return listIndex_; }
    void ListIndex(long index);

    vb::Event<> Change;

    // The user double-clicks sub-folder `index`: it becomes the Path.
    void UserOpen(long index);

protected:
    std::string RenderValue() const override { return Quote(path_); }
    // Placed on a loaded form without a Path, it shows the current folder (no Change: nothing
    // changed for the user).
    void OnWindowCreated() override;

private:
    void Fill(const std::string& path);

    std::string path_;
    std::vector<std::string> subFolders_;
    long listIndex_ = -1;
};

}  // namespace forms
