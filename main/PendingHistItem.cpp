/*
 * Books the pending history entry, a project-component-member path, into a loaded project's back
 * history, and keeps that entry's path current across renames. Errors inside the booking are
 * passed over.
 */
#include "main/PendingHistItem.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBProject.h"

namespace core {

namespace {

std::string ProjectPart(const globals::CGlobals& oG, const std::string& item) {
    std::string sProject, sComponent, sMember;
    globals::CMemberPath::ParsePath(item, sProject, sComponent, sMember, oG.PathSeparator());
    return sProject;
}

}  // namespace

void BookHistItem(globals::CGlobals& oG, const std::string& item, const vbide::VBProjectPtr& project, long line,
                  long column) {
    const std::string name = ProjectPart(oG, item);
    // An empty path or one without a project name books nothing.
    if (item.empty() || name.empty()) return;
    vb::ResumeNext([&] {
        const auto& projects = vb::Need(oG.LoadedProjects());
        // The made-in project is used only while its name still matches the path's project part;
        // otherwise the loaded project of that name is looked up.
        const auto entry = project && vbide::SameName(project->Name(), name) ? projects.ItemFor(*project)
                                                                              : projects.Item(name);
        vb::Need(vb::Need(entry).HistItems()).InsertHistBackItem(item, line, column);
    });
}

void MovePendingHistItem(globals::CGlobals& oG) {
    const std::string item = oG.CurrentHistItem();
    if (item.empty() || ProjectPart(oG, item).empty()) return;
    BookHistItem(oG, item, oG.CurrentHistProject(), 1, 1);
    oG.SetCurrentHistItem("", nullptr);
}

void RenamePendingHistItem(globals::CGlobals& oG, const std::string& oldPath, const std::string& newPath) {
    std::string item = oG.CurrentHistItem();
    // The globals change only when RenamePath reports a rewrite; the made-in project is kept.
    if (globals::CMemberPath::RenamePath(item, oldPath, newPath, oG.PathSeparator()))
        oG.SetCurrentHistItem(item, oG.CurrentHistProject());
}

}  // namespace core
