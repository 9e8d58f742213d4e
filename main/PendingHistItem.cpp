#include "main/PendingHistItem.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/vb/Error.h"

namespace core {

namespace {

std::string ProjectPart(const globals::CGlobals& oG, const std::string& item) {
    std::string sProject, sComponent, sMember;
    globals::CMemberPath::ParsePath(item, sProject, sComponent, sMember, oG.PathSeparator());
    return sProject;
}

}  // namespace

void BookHistItem(globals::CGlobals& oG, const std::string& item, long line, long column) {
    const std::string project = ProjectPart(oG, item);
    if (item.empty() || project.empty()) return;
    // The current item goes into the history of the project it was made in.
    const globals::ProjectResolver::Scope own(oG, item == oG.CurrentHistItem() ? oG.CurrentHistProject() : nullptr);
    vb::ResumeNext([&] {
        vb::Need(vb::Need(vb::Need(oG.LoadedProjects()).Item(project)).HistItems())
            .InsertHistBackItem(item, line, column);
    });
}

void MovePendingHistItem(globals::CGlobals& oG) {
    const std::string item = oG.CurrentHistItem();
    if (item.empty() || ProjectPart(oG, item).empty()) return;
    BookHistItem(oG, item, 1, 1);
    oG.SetCurrentHistItem("");
}

void RenamePendingHistItem(globals::CGlobals& oG, const std::string& oldPath, const std::string& newPath) {
    std::string item = oG.CurrentHistItem();
    if (globals::CMemberPath::RenamePath(item, oldPath, newPath, oG.PathSeparator())) oG.SetCurrentHistItem(item);
}

}  // namespace core
