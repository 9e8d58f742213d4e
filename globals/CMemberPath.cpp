#include "globals/CMemberPath.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace globals {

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

bool CMemberPath::PathExists(const std::string& sPath, const vbide::VBEPtr& vbe, const std::string& sSeparator) {
    if (sPath.empty() || !vbe) return false;
    std::string project, component, member;
    ParsePath(sPath, project, component, member, sSeparator);
    bool exists = false;
    // A failing IDE lookup (a component without code, a member the IDE cannot list) means "not there".
    vb::ResumeNext([&] {
        const auto vbp = vbe->VBProjects()->Find(project);
        if (!vbp) return;
        const auto vbc = vbp->VBComponents()->Find(component);
        if (!vbc) return;
        if (!member.empty()) vbc->CodeModule()->Members()->Item(member);
        exists = true;
    });
    return exists;
}

}  // namespace globals
