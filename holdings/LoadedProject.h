#pragma once
// The state the suite keeps for one project open in the IDE: history, colour marks, workbench
// shortcuts and tasks, kept between IDE runs in the project's companion file.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}

namespace holdings {

class ColoredItems;
class TaskItems;
class HistItems;
class ListViewItems;

class LoadedProject {
public:
    LoadedProject();
    ~LoadedProject();
    LoadedProject(const LoadedProject&) = delete;
    LoadedProject& operator=(const LoadedProject&) = delete;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> v) { oG_ = std::move(v); }
    // The companion file in the IDE's path form; "" while the project has no file on disk.
    const std::string& sQVI() const { return sQVI_; }
    void SetsQVI(const std::string& v) { sQVI_ = v; }
    // Each getter creates an empty collection (without Parent) when none is stored.
    std::shared_ptr<holdings::ColoredItems> ColoredItems();
    void SetColoredItems(std::shared_ptr<holdings::ColoredItems> v);
    std::shared_ptr<holdings::TaskItems> TaskItems();
    void SetTaskItems(std::shared_ptr<holdings::TaskItems> v);
    std::shared_ptr<holdings::HistItems> HistItems();
    void SetHistItems(std::shared_ptr<holdings::HistItems> v);
    std::shared_ptr<holdings::ListViewItems> ListViewItems();
    void SetListViewItems(std::shared_ptr<holdings::ListViewItems> v);
    // Setting the name recomputes sQVI: from the project this state belongs to, or, for state made
    // by name alone, from the IDE's project of that name.
    void SetKey(const std::string& v);
    const std::string& Key() const { return key_; }
    // Writes the whole companion file at once, or deletes it when there is nothing to keep.
    void StoreToFile();
    // Fills a newly added project from its companion file.
    void GetFromFile();
    // Renames the paths that belong to the project; paths of other projects are left alone.
    void ProjectRenamed(const std::string& OldName, const std::string& NewName, const std::string& sPathSeparator);
    // Renames the paths of one component of the project (the component node itself and every path
    // below it) in the history, the shortcuts and the colour marks.  Tasks name no component.
    void ComponentRenamed(const std::string& sProject, const std::string& OldName, const std::string& NewName,
                          const std::string& sPathSeparator);

    // The companion file (native path) this project must leave as it is for the rest of the session:
    // one it could not read, one holding another project's state, one it may not write.  "" for none.
    const std::string& FileKeptAsIs() const { return fileKeptAsIs_; }
    // `why`: the words after the file's name that say why ("is not a regular file"); `stateThere`:
    // the companion text of the state the file holds as far as this program knows ("" for none).  A
    // state that differs from it is not stored, and every later store says so.
    void KeepFileAsIs(const std::string& nativePath, std::string why, std::string stateThere) {
        fileKeptAsIs_ = nativePath;
        whyKeptAsIs_ = std::move(why);
        stateInKeptFile_ = std::move(stateThere);
    }
    const std::string& WhyKeptAsIs() const { return whyKeptAsIs_; }
    const std::string& StateInKeptFile() const { return stateInKeptFile_; }

    // The companion file's text as this program last read or wrote it; nullopt while it knows of
    // none.  What differs on disk at the next store came from another program.
    const std::optional<std::string>& FileSeen() const { return fileSeen_; }
    void SetFileSeen(std::optional<std::string> text) { fileSeen_ = std::move(text); }

    // The IDE's project this state belongs to (not kept alive by it): two open projects may share a
    // name, never a project object.  Null for state made by name alone, or once the project is gone.
    vbide::VBProjectPtr Project() const { return project_.lock(); }
    bool BelongsTo(const vbide::VBProject& project) const { return project_.lock().get() == &project; }
    void SetProject(const vbide::VBProjectPtr& project) { project_ = project; }

private:
    void RenamePaths(const std::string& oldPath, const std::string& newPath, const std::string& sep,
                     bool historyNodeToo);

    std::shared_ptr<globals::CGlobals> oG_;
    std::string sQVI_;
    std::string key_;
    std::string fileKeptAsIs_;
    std::string whyKeptAsIs_;
    std::string stateInKeptFile_;
    std::weak_ptr<vbide::VBProject> project_;
    std::optional<std::string> fileSeen_;
    std::shared_ptr<holdings::ListViewItems> listViewItems_;
    std::shared_ptr<holdings::HistItems> histItems_;
    std::shared_ptr<holdings::TaskItems> taskItems_;
    std::shared_ptr<holdings::ColoredItems> coloredItems_;
};

}  // namespace holdings
