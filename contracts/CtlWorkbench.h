#pragma once
// The workbench control, as other components reach it through the workbench's current host.
#include <memory>
#include <string>

namespace forms {
class ImageList;
class ListView;
}  // namespace forms

namespace contracts {

class CtlWorkbench {
public:
    virtual ~CtlWorkbench() = default;
    virtual void ViewCode() = 0;
    virtual void WrapOpenDocument() = 0;
    virtual void DeleteShortcut() = 0;
    virtual void WrapRemoveListItem() = 0;
    virtual void RemoveProjectFromList(const std::string& ProjectName) = 0;
    virtual void ViewObject() = 0;
    virtual void SelectInExplorer() = 0;
    // The shortcut list: its rows by shortcut key, its window handle, and the focus.
    virtual std::shared_ptr<forms::ListView> ListViewBench() const = 0;
    virtual std::shared_ptr<forms::ImageList> ImageListNodes() const = 0;
    virtual void DumpWidths() = 0;
};

}  // namespace contracts
