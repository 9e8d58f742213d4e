/*
 * Maps project names to open IDE projects. The acting project in CGlobals wins over the
 * collection's own lookup when it bears the name. ActingProjectScope swaps it in and puts back the
 * earlier one on destruction. Project and Shown throw the subscript error where Find and FindShown
 * return null.
 */
#include "globals/ProjectResolver.h"

#include "globals/CGlobals.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace globals {

ProjectResolver::ActingProjectScope::ActingProjectScope(CGlobals& oG, const vbide::VBProjectPtr& project)
    : oG_(oG), previous_(oG.ActingProject()) {
    // A null project leaves the acting project as it is, and the destructor then restores that
    // same value.
    if (project) SetActing(oG_, project);
}

ProjectResolver::ActingProjectScope::~ActingProjectScope() { SetActing(oG_, previous_.lock()); }

void ProjectResolver::SetActing(CGlobals& oG, const vbide::VBProjectPtr& project) { oG.SetActingProject(project); }

vbide::VBProjectPtr ProjectResolver::Project(const CGlobals& oG, const std::string& name) {
    if (auto project = Find(oG, name)) return project;
    throw vb::Error(vb::kErrSubscript);
}

vbide::VBProjectPtr ProjectResolver::Find(const CGlobals& oG, const std::string& name) {
    const auto vbe = oG.VBInstance();
    if (!vbe) return nullptr;
    const auto projects = vbe->VBProjects();
    if (!projects) return nullptr;
    const auto acting = oG.ActingProject();
    if (acting && vbide::SameName(acting->Name(), name)) {
        // Only while it is open: a project the IDE let go of means nothing any more.
        for (const auto& project : *projects) {
            if (project == acting) return acting;
        }
    }
    // Otherwise, or when the acting project is closed, the collection's own lookup decides.
    return projects->Find(name);
}

vbide::VBProjectPtr ProjectResolver::Shown(const CGlobals& oG, const std::string& name) {
    if (auto project = FindShown(oG, name)) return project;
    throw vb::Error(vb::kErrSubscript);
}

vbide::VBProjectPtr ProjectResolver::FindShown(const CGlobals& oG, const std::string& name) {
    const auto vbe = oG.VBInstance();
    const auto projects = vbe ? vbe->VBProjects() : nullptr;
    return projects ? projects->Find(name) : nullptr;
}

bool ProjectResolver::IsShown(const CGlobals& oG, const vbide::VBProjectPtr& project) {
    // Compares identity, so a same-named copy that the lookup does not return gives false.
    return project && FindShown(oG, project->Name()) == project;
}

}  // namespace globals
