#include "holdings/LoadedProject.h"

#include "globals/CGlobals.h"
#include "holdings/ColoredItems.h"
#include "holdings/CompanionFile.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/TaskItems.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace holdings {

namespace {

// The new name for a key of this project: the project node itself, or a path below it.  Keys of
// other projects that merely begin with the same letters ("Proj2/..." under "Proj") stay as they are.
bool Rename(std::string& key, const std::string& oldName, const std::string& newName, const std::string& sep,
            bool projectNodeToo) {
    if (projectNodeToo && key == oldName) {
        key = newName;
        return true;
    }
    if (sep.empty()) return false;
    const std::string prefix = oldName + sep;
    if (key.compare(0, prefix.size(), prefix) != 0) return false;
    key = newName + key.substr(oldName.size());
    return true;
}

}  // namespace

LoadedProject::LoadedProject() = default;

LoadedProject::~LoadedProject() {
    // Released in a fixed order: tasks, colour marks, history, shortcuts.
    taskItems_.reset();
    coloredItems_.reset();
    histItems_.reset();
    listViewItems_.reset();
}

std::shared_ptr<ColoredItems> LoadedProject::ColoredItems() {
    if (!coloredItems_) coloredItems_ = std::make_shared<holdings::ColoredItems>();
    return coloredItems_;
}
void LoadedProject::SetColoredItems(std::shared_ptr<holdings::ColoredItems> v) { coloredItems_ = std::move(v); }

std::shared_ptr<TaskItems> LoadedProject::TaskItems() {
    if (!taskItems_) taskItems_ = std::make_shared<holdings::TaskItems>();
    return taskItems_;
}
void LoadedProject::SetTaskItems(std::shared_ptr<holdings::TaskItems> v) { taskItems_ = std::move(v); }

std::shared_ptr<HistItems> LoadedProject::HistItems() {
    if (!histItems_) histItems_ = std::make_shared<holdings::HistItems>();
    return histItems_;
}
void LoadedProject::SetHistItems(std::shared_ptr<holdings::HistItems> v) { histItems_ = std::move(v); }

std::shared_ptr<ListViewItems> LoadedProject::ListViewItems() {
    if (!listViewItems_) listViewItems_ = std::make_shared<holdings::ListViewItems>();
    return listViewItems_;
}
void LoadedProject::SetListViewItems(std::shared_ptr<holdings::ListViewItems> v) { listViewItems_ = std::move(v); }

void LoadedProject::SetKey(const std::string& v) {
    key_ = v;
    std::string fileName;
    if (const auto own = project_.lock()) {
        // A project of the same name may be open beside this one: the file is this project's own.
        vb::ResumeNext([&] { fileName = own->FileName(); });
    } else if (oG_ && oG_->VBInstance()) {
        const auto vbe = oG_->VBInstance();
        vb::ResumeNext([&] {
            if (const auto project = vbe->VBProjects()->Find(v)) fileName = project->FileName();
        });
    }
    // The project file's three-letter extension gives way to "qvi"; the dot stays.
    sQVI_ = fileName.size() > 3 ? fileName.substr(0, fileName.size() - 3) + "qvi" : "";
}

void LoadedProject::StoreToFile() { CompanionFile::Store(*this); }

void LoadedProject::GetFromFile() { CompanionFile::Read(*this); }

void LoadedProject::ProjectRenamed(const std::string& OldName, const std::string& NewName,
                                   const std::string& sPathSeparator) {
    const auto hist = HistItems();
    for (int i = 0; i < HistItems::kSlots; ++i) {
        std::string back = hist->HistBackItem(i);
        if (!back.empty() && Rename(back, OldName, NewName, sPathSeparator, false)) hist->SetHistBackItem(i, back);
        std::string next = hist->HistNextItem(i);
        if (!next.empty() && Rename(next, OldName, NewName, sPathSeparator, false)) hist->SetHistNextItem(i, next);
    }
    for (const auto& item : ListViewItems()->NewEnum()) {
        std::string key = item->Key();
        if (Rename(key, OldName, NewName, sPathSeparator, true)) item->SetKey(key);
    }
    for (const auto& mark : ColoredItems()->NewEnum()) {
        std::string key = mark->Key();
        if (Rename(key, OldName, NewName, sPathSeparator, true)) mark->SetKey(key);
    }
}

}  // namespace holdings
