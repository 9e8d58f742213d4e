/*
 * Holds the state of one project and keeps it in step with the IDE. The four collections are
 * created on first use. SetKey derives the companion file name from the project's file. Both
 * rename events go through RenamePaths, which rewrites history entries, shortcut keys and
 * colour-mark keys. Reading and writing the companion file is handed to CompanionFile.
 */
#include "holdings/LoadedProject.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "holdings/ColoredItems.h"
#include "holdings/CompanionFile.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/TaskItems.h"
#include "holdings/WrittenFiles.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"

namespace holdings {

namespace {

// The name a path ends with: the node's own text.
std::string LastPart(const std::string& path, const std::string& sep) {
    // An empty separator would make rfind match at the end and leave an empty name, so in that
    // case the whole path is returned. For example, "P.Mod1" with "." gives "Mod1".
    const auto at = sep.empty() ? std::string::npos : path.rfind(sep);
    return at == std::string::npos ? path : path.substr(at + sep.size());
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
    // A live project object gives its own file name. If reading that name fails, fileName stays
    // empty and sQVI becomes "".
    if (const auto own = project_.lock()) {
        // A project of the same name may be open beside this one: the file is this project's own.
        vb::ResumeNext([&] { fileName = own->FileName(); });
    } else if (oG_ && oG_->VBInstance()) {
        const auto vbe = oG_->VBInstance();
        vb::ResumeNext([&] {
            // State made by name alone asks the resolver for the IDE's project of that name. When
            // none is found, fileName stays empty.
            if (const auto project = globals::ProjectResolver::Find(*oG_, v)) fileName = project->FileName();
        });
    }
    // CompanionFileOf swaps the last three characters for "qvi", so "C:\P\App.vbp" gives
    // "C:\P\App.qvi". A name of three or fewer characters, "" included, gives "".
    sQVI_ = WrittenFiles::CompanionFileOf(fileName);
}

void LoadedProject::StoreToFile() { CompanionFile::Store(*this); }

void LoadedProject::GetFromFile() { CompanionFile::Read(*this); }

void LoadedProject::ProjectRenamed(const std::string& OldName, const std::string& NewName,
                                   const std::string& sPathSeparator) {
    // History holds member paths: a bare project name there is no path of the project.
    RenamePaths(OldName, NewName, sPathSeparator, false);
}

void LoadedProject::ComponentRenamed(const std::string& sProject, const std::string& OldName,
                                     const std::string& NewName, const std::string& sPathSeparator) {
    // Without a separator or an old name the joined strings would not be component paths. An
    // unchanged name needs no rewriting.
    if (sPathSeparator.empty() || OldName.empty() || OldName == NewName) return;
    // The explorer records a component opened from its node under the component's own path.
    RenamePaths(sProject + sPathSeparator + OldName, sProject + sPathSeparator + NewName, sPathSeparator, true);
}

void LoadedProject::RenamePaths(const std::string& oldPath, const std::string& newPath, const std::string& sep,
                                bool historyNodeToo) {
    using globals::CMemberPath;
    const auto hist = HistItems();
    // Both the back and next lists are walked slot by slot. Empty slots are skipped, and a slot is
    // written back only when RenamePath reports that it changed the path.
    for (int i = 0; i < HistItems::kSlots; ++i) {
        std::string back = hist->HistBackItem(i);
        if (!back.empty() && CMemberPath::RenamePath(back, oldPath, newPath, sep, historyNodeToo))
            hist->SetHistBackItem(i, back);
        std::string next = hist->HistNextItem(i);
        if (!next.empty() && CMemberPath::RenamePath(next, oldPath, newPath, sep, historyNodeToo))
            hist->SetHistNextItem(i, next);
    }
    // A shortcut to the renamed node shows the name it was made with; that name is the old one.
    const std::string oldText = LastPart(oldPath, sep);
    for (const auto& item : ListViewItems()->NewEnum()) {
        std::string key = item->Key();
        // Whether the key names the renamed node itself must be checked before RenamePath rewrites
        // the key.
        const bool node = vbide::SameName(key, oldPath);
        if (!CMemberPath::RenamePath(key, oldPath, newPath, sep)) continue;
        item->SetKey(key);
        // Only a shortcut to the node itself whose text still equals the old name gets the new
        // one, so any other text is kept. For example, renaming "P.Mod1" to "P.Mod2" turns the
        // text "Mod1" into "Mod2".
        if (node && item->NodeText() == oldText) item->SetNodeText(LastPart(newPath, sep));
    }
    for (const auto& mark : ColoredItems()->NewEnum()) {
        std::string key = mark->Key();
        // Colour marks carry only a key, so the key is all that changes.
        if (CMemberPath::RenamePath(key, oldPath, newPath, sep)) mark->SetKey(key);
    }
}

}  // namespace holdings
