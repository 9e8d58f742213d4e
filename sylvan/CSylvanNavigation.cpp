// Going to a member path: its node made to exist, the back and next lists moved, the target opened;
// entries of what no longer exists purged from the history.
#include "sylvan/CSylvan.h"

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/CUtility.h"
#include "globals/ProjectResolver.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Screen.h"

namespace sylvan {

namespace {

constexpr int kSlots = 15;

using vb::Need;

struct PathParts {
    std::string project, component, member;
};

PathParts Split(const std::string& path, const std::string& sep) {
    PathParts p;
    globals::CMemberPath::ParsePath(path, p.project, p.component, p.member, sep);
    return p;
}

// Whether the history entry is the place or lies below it (names compare without letter case).
bool AtOrUnder(const std::string& item, const std::string& place, const std::string& sep, bool atToo) {
    if (atToo && vbide::SameName(item, place)) return true;
    const std::string prefix = place + sep;
    return vbide::SameName(std::string_view(item).substr(0, prefix.size()), prefix);
}

// Every entry of both lists for which `gone` holds, removed; later entries move up.
void Purge(holdings::HistItems& h, const std::function<bool(const std::string&)>& gone) {
    std::vector<std::string> back, next;
    for (int i = 0; i < kSlots; ++i) {
        if (const auto item = h.HistBackItem(i); !item.empty() && gone(item)) back.push_back(item);
        if (const auto item = h.HistNextItem(i); !item.empty() && gone(item)) next.push_back(item);
    }
    for (const auto& item : back) h.RemoveHistBackItem(item);
    for (const auto& item : next) h.RemoveHistNextItem(item);
}

}  // namespace

std::shared_ptr<holdings::HistItems> CSylvan::ActiveHistory() const {
    const auto entry = Need(Need(oG_).LoadedProjects()).ItemFor(Need(Need(oG_->VBInstance()).ActiveVBProject()));
    return Need(entry).HistItems();
}

void CSylvan::OpenHistObject(const std::string& sObject, const std::string& sHistType) {
    win::HourglassScope hourglass;
    if (sObject.empty()) return;
    const std::string sep = Need(oG_).PathSeparator();
    const auto parts = Split(sObject, sep);
    auto& nodes = Tree().Nodes();
    // The entry is a path in the history of the project the user acts in (the caller's scope), which
    // may be a copy of the project the explorer shows under that name: its members have no nodes
    // there and are opened in that project itself.
    const auto project = globals::ProjectResolver::Find(*oG_, parts.project);
    const bool shown = globals::ProjectResolver::IsShown(*oG_, project);
    if (shown && nodes.Exists(sObject)) return GoToHistObject(sObject, sHistType, parts.project);
    if (project && !shown && InsureExistEx(sObject)) return GoToHistObject(sObject, sHistType, parts.project);

    std::function<bool(const std::string&)> gone;
    if (!project) {
        gone = [&](const std::string& item) { return AtOrUnder(item, parts.project, sep, false); };
    } else if (!shown) {
        gone = [&](const std::string& item) { return vbide::SameName(item, sObject); };
    } else {
        vb::ResumeNext([&] { ScanProject(project); });
        const auto component = project->VBComponents()->Find(parts.component);
        if (!component) {
            const std::string componentKey = parts.project + sep + parts.component;
            gone = [componentKey, sep](const std::string& item) { return AtOrUnder(item, componentKey, sep, true); };
        } else {
            vb::ResumeNext([&] { ScanComponent(component); });
            if (nodes.Exists(sObject)) return GoToHistObject(sObject, sHistType, parts.project);
            vb::ResumeNext([&] { RefreshComponent(component); });
            if (nodes.Exists(sObject)) return GoToHistObject(sObject, sHistType, parts.project);
            gone = [&](const std::string& item) { return vbide::SameName(item, sObject); };
        }
    }
    vb::ResumeNext([&] {
        // The history the entry came from: the project's own, when the name still means one.
        const auto own = project ? Need(oG_->LoadedProjects()).ItemFor(*project) : nullptr;
        Purge(own ? Need(own->HistItems()) : *ActiveHistory(), gone);
    });
}

void CSylvan::GoToHistObject(const std::string& sObject, const std::string& sHistType, const std::string& sProj) {
    const auto project = globals::ProjectResolver::Find(Need(oG_), sProj);
    vb::ResumeNext([&] {
        if (!project) throw vb::Error(vb::kErrSubscript);
        Need(oG_->VBInstance()).SetActiveVBProject(project);
    });
    const bool shown = globals::ProjectResolver::IsShown(*oG_, project);
    if (shown) {
        vb::ResumeNext([&] {
            const auto node = Tree().Nodes().Item(sObject);
            node->Selected(true);
            node->EnsureVisible();
        });
    }
    vb::ResumeNext([&] {
        auto& h = *ActiveHistory();
        const std::string current = oG_->CurrentHistItem();
        const long line = oG_->CurrentHistItemLine();
        const long column = oG_->CurrentHistItemColumn();
        if (sHistType == "Back") {
            // One entry at a time, each to the front of the other list: the nearest ends up first.
            for (int i = 0; i < kSlots && h.HistBackItem(0) != sObject; ++i) {
                const std::string item = h.HistBackItem(0);
                h.InsertHistNextItem(item, h.HistBackItemLine(0), h.HistBackItemColumn(0));
                h.RemoveHistBackItem(item);
            }
            h.RemoveHistBackItem(sObject);
            if (!current.empty()) h.InsertHistNextItem(current, line, column);
        } else if (sHistType == "Next") {
            for (int i = 0; i < kSlots && h.HistNextItem(0) != sObject; ++i) {
                const std::string item = h.HistNextItem(0);
                h.InsertHistBackItem(item, h.HistNextItemLine(0), h.HistNextItemColumn(0));
                h.RemoveHistNextItem(item);
            }
            h.RemoveHistNextItem(sObject);
            if (!current.empty()) h.InsertHistBackItem(current, line, column);
        } else if (!current.empty() && current != sObject) {
            // Going to where one already is (the member reopened at start-up) is no step to go back over.
            h.InsertHistBackItem(current, line, column);
        }
    });
    oG_->SetCurrentHistItem(sObject, project);
    if (!shown) {
        const auto parts = Split(sObject, oG_->PathSeparator());
        ViewCodeEx(parts.project, parts.component, parts.member);
        return;
    }
    fSkipHistory_ = true;
    OpenDefaultView();
}

void CSylvan::InsureExist(const std::string& sObject) {
    if (sObject.empty()) return;
    auto& nodes = Tree().Nodes();
    if (nodes.Exists(sObject)) return;
    const auto parts = Split(sObject, Need(oG_).PathSeparator());
    vb::ResumeNext([&] {
        // A copy beside the project the explorer shows has no node to fill.
        const auto project = globals::ProjectResolver::Project(*oG_, parts.project);
        if (!globals::ProjectResolver::IsShown(*oG_, project)) return;
        ScanProject(project);
        const auto component = project->VBComponents()->Item(parts.component);
        ScanComponent(component);
        if (!nodes.Exists(sObject)) RefreshComponent(component);
    });
}

bool CSylvan::InsureExistEx(const std::string& sObject) {
    const auto parts = Split(sObject, Need(oG_).PathSeparator());
    bool exists = false;
    vb::ResumeNext([&] {
        const auto project = globals::ProjectResolver::Project(*oG_, parts.project);
        const auto code = project->VBComponents()->Item(parts.component)->CodeModule();
        code->CountOfLines();
        if (parts.member.empty()) {
            exists = true;
            return;
        }
        code->Members()->Item(parts.member)->CodeLocation();
        exists = true;
    });
    return exists;
}

short CSylvan::InsureProjectExists(const std::string& sObject) {
    const std::string project = globals::CUtility::GetTextBefore(sObject, Need(oG_).PathSeparator());
    return NodeExists(project) ? 1 : 0;
}

std::shared_ptr<forms::Node> CSylvan::GetProjectNode() {
    auto node = Tree().SelectedItem();
    while (node && GetLevel(node) >= 2) node = node->Parent();
    return node;
}

}  // namespace sylvan
