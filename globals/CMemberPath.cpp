/*
 * Splits, checks, renames and respells member paths made of a project, a component and a member
 * joined by a separator, and finds the component and project under the IDE's caret. PathExists and
 * Respell rely on ParsePath for the parts; names compare through vbide::SameName, without letter
 * case. IDE lookups run under vb::ResumeNext, so one that raises reads as "not there" or leaves
 * the spelling unchanged.
 */
#include "globals/CMemberPath.h"

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace globals {

// Takes at most three parts and drops the rest: with "/", "P/C/M/X" gives P, C and M, and "P"
// gives P with two empty parts.
void CMemberPath::ParsePath(const std::string& sPath, std::string& sProject, std::string& sComponent,
                            std::string& sMember, const std::string& sSeparator) {
    sProject.clear();
    sComponent.clear();
    sMember.clear();
    if (sSeparator.empty()) {
        sProject = sPath;
        return;
    }
    std::string* parts[] = {&sProject, &sComponent, &sMember};
    std::size_t start = 0;
    for (std::string* part : parts) {
        const std::size_t at = sPath.find(sSeparator, start);
        *part = sPath.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (at == std::string::npos) return;
        start = at + sSeparator.size();
    }
}

bool CMemberPath::PathExists(const std::string& sPath, const CGlobals& oG, const std::string& sSeparator) {
    if (sPath.empty() || !oG.VBInstance()) return false;
    std::string project, component, member;
    ParsePath(sPath, project, component, member, sSeparator);
    // Without an IDE instance or a project of that name the answer is false before any component
    // is looked at.
    const auto vbp = ProjectResolver::Find(oG, project);
    return vbp && PathExists(sPath, vbp, sSeparator);
}

bool CMemberPath::PathExists(const std::string& sPath, const vbide::VBProjectPtr& project,
                             const std::string& sSeparator) {
    if (sPath.empty() || !project) return false;
    std::string name, component, member;
    ParsePath(sPath, name, component, member, sSeparator);
    bool exists = false;
    // A failing IDE lookup (a component without code, a member the IDE cannot list) means "not there".
    vb::ResumeNext([&] {
        if (!vbide::SameName(project->Name(), name)) return;
        const auto vbc = project->VBComponents()->Find(component);
        if (!vbc) return;
        // Item is called only for the error it may raise; a raise skips exists = true.
        if (!member.empty()) vbc->CodeModule()->Members()->Item(member);
        exists = true;
    });
    return exists;
}

bool CMemberPath::RenamePath(std::string& sPath, const std::string& sOldPath, const std::string& sNewPath,
                             const std::string& sSeparator, bool nodeToo) {
    // Names compare without letter case: a path spelled otherwise names the same place.
    if (nodeToo && vbide::SameName(sPath, sOldPath)) {
        sPath = sNewPath;
        return true;
    }
    if (sSeparator.empty()) return false;
    // The separator belongs to the prefix, so an old path "P/C" renames "p/c/m" to "P/D/m" under a
    // new path "P/D" but leaves "P/Ca" alone.
    const std::string prefix = sOldPath + sSeparator;
    if (!vbide::SameName(std::string_view(sPath).substr(0, prefix.size()), prefix)) return false;
    sPath = sNewPath + sPath.substr(sOldPath.size());
    return true;
}

// Returns true only when the text changed: the project part takes the spelling of sProjectName
// and, when a project is given, the component and member take the spellings the IDE reports.
bool CMemberPath::Respell(std::string& sPath, const std::string& sProjectName, const vbide::VBProjectPtr& project,
                          const std::string& sSeparator) {
    std::string name, component, member;
    ParsePath(sPath, name, component, member, sSeparator);
    if (!vbide::SameName(name, sProjectName)) return false;
    // The parts put together again: a path of more parts than three is left as it is.
    const auto join = [&](const std::string& p, const std::string& c, const std::string& m) {
        std::string out = p;
        if (sSeparator.empty() || sPath.size() == name.size()) return out;
        out += sSeparator + c;
        // A trailing separator still adds its empty member: "P/C/" is 4 characters, more than 3,
        // so it rebuilds as "P/C/".
        if (sPath.size() > name.size() + sSeparator.size() + component.size()) out += sSeparator + m;
        return out;
    };
    // A path that does not rebuild exactly, such as one of four parts, is left untouched.
    if (join(name, component, member) != sPath) return false;
    if (project && !component.empty()) {
        vb::ResumeNext([&] {
            const auto vbc = project->VBComponents()->Find(component);
            if (!vbc) return;
            component = vbc->Name();
            // If the member lookup raises, the component's new spelling is kept and the member
            // stays as parsed.
            if (!member.empty()) member = vbc->CodeModule()->Members()->Item(member)->Name();
        });
    }
    std::string spelled = join(sProjectName, component, member);
    if (spelled == sPath) return false;
    sPath = std::move(spelled);
    return true;
}

vbide::VBComponentPtr CMemberPath::CaretComponent(const vbide::VBEPtr& vbe) {
    const auto pane = vbe ? vbe->ActiveCodePane() : nullptr;
    return pane ? vb::Need(pane->CodeModule()).Parent() : nullptr;
}

vbide::VBProjectPtr CMemberPath::CaretProject(const vbide::VBEPtr& vbe) {
    // Without an active code pane the active project stands in.
    if (const auto component = CaretComponent(vbe)) return vb::Need(component->Collection()).Parent();
    return vbe ? vbe->ActiveVBProject() : nullptr;
}

}  // namespace globals
