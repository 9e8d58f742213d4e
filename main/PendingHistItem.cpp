#include "main/PendingHistItem.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/Required.h"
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
    vb::ResumeNext([&] {
        Required(Required(Required(oG.LoadedProjects()).Item(project)).HistItems())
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
