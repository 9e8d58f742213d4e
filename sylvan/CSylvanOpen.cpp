// Opening what a node stands for: a component's code or designer, a member's line, a related
// document; recording the visit in the navigation history.
#include "sylvan/CSylvan.h"

#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "globals/ProjectResolver.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Api.h"
#include "platform/win/Screen.h"
#include "sylvan/NodeImages.h"

namespace sylvan {

namespace {

using vb::Need;

// Shown by ViewCode and ViewCodeEx when MemberLine answers -1 or 0; after the message the
// component's branch is refreshed and nothing is opened.
constexpr const char* kCannotLocate =
    "Sorry, could not locate member. Either the member is an event, or you have deleted it.\r\n"
    "Press OK to refresh the branch.";
// Shown for a level-5 node whose CodeLocation lookup leaves the line at its starting value of 1.
constexpr const char* kRemovedOrRenamed = "You removed or renamed this member. Press OK to refresh the branch.";

// Image keys of related-document nodes; IsRelatedDocument compares a node's image index against
// the index of each key.
constexpr const char* kDocumentImages[] = {"CompRDDOC", "CompRDHTM", "CompRDMDB", "CompRDXLS",
                                           "CompRDPPT", "CompRDHLP", "CompRDZIP", "CompRDRES",
                                           "CompRDREG", "CompRDTXT", "CompRDBMP", "CompRDGEN"};

// An image of 0 never matches, so a node without an image counts as none of the listed kinds even
// if a key's index were 0.
template <std::size_t N>
bool IsOneOf(long image, const char* const (&keys)[N]) {
    for (const char* key : keys) {
        if (image != 0 && image == NodeImageIndex(key)) return true;
    }
    return false;
}

// The line a member is shown at: its body line as a procedure, then as Set, Get and Let, then its
// declaration; a body line of 1 (what the IDE answers for a Declare) means its declaration.
long MemberLine(vbide::CodeModule& code, const std::string& name) {
    // Starts at -1, so a lookup that fails inside ResumeNext reads as not found; the value is not
    // reset between kinds, and a failing call leaves the previous -1 in place.
    long line = -1;
    const auto location = [&] { vb::ResumeNext([&] { line = code.Members()->Item(name)->CodeLocation(); }); };
    // Kinds are tried as procedure (0), Set (2) and Get (3) before Let (1); the first answer other
    // than -1 wins.
    for (const long kind : {0L, 2L, 3L}) {
        vb::ResumeNext([&] { line = code.ProcBodyLine(name, kind); });
        // Example: a Declare answers 1 for kind 0, so CodeLocation replaces it with the
        // declaration line; if that lookup fails too, 1 is returned.
        if (line == 1) {
            location();
            return line;
        }
        if (line != -1) return line;
    }
    // Last the Let kind; if that also answers -1, the member's CodeLocation is used, and callers
    // treat a result still at -1 (or 0) as not located.
    vb::ResumeNext([&] { line = code.ProcBodyLine(name, 1); });
    if (line == -1) location();
    return line;
}

// Shows the pane, scrolls the line to the top and puts the caret at column 1 with an empty
// selection.
void ShowLine(vbide::CodeModule& code, long line) {
    const auto pane = code.CodePane();
    pane->Show();
    pane->TopLine(line);
    pane->SetSelection(line, 1, line, 1);
}

}  // namespace

// Looks in the active project only, so callers rely on the node's project having been made active
// first (TargetPopupNode, GoToHistObject); an unknown name fails inside the callers' ResumeNext.
vbide::VBComponentPtr CSylvan::ActiveComponent(const std::string& name) const {
    return Need(Need(Need(oG_).VBInstance()).ActiveVBProject()).VBComponents()->Item(name);
}

// The current entry, with its line and column, is pushed onto the active project's back list
// before the key becomes current; with no current entry nothing is pushed.
void CSylvan::RecordVisit(const std::string& key) {
    if (!Need(oG_).CurrentHistItem().empty()) {
        vb::ResumeNext([&] {
            const auto entry = Need(oG_->LoadedProjects()).ItemFor(Need(Need(oG_->VBInstance()).ActiveVBProject()));
            Need(Need(entry).HistItems())
                .InsertHistBackItem(oG_->CurrentHistItem(), oG_->CurrentHistItemLine(), oG_->CurrentHistItemColumn());
        });
    }
    // A node's key begins with the name of the project the explorer shows under it.
    const std::string before = globals::CUtility::GetTextBefore(key, Sep());
    // Example: key Proj1 + sep + Form1 gives Proj1; a project node's key has no separator, so
    // before is empty and the whole key is the project name.
    oG_->SetCurrentHistItem(key, globals::ProjectResolver::FindShown(*oG_, before.empty() ? key : before));
}

void CSylvan::OpenDefaultView() {
    win::HourglassScope hourglass;
    vb::ResumeNext([&] {
        auto& tree = Tree();
        const auto node = tree.SelectedItem();
        // Levels 1 and 2 toggle their branch, 3 opens a component, 4 and deeper open a member;
        // level 0 also falls to ViewMemberCode, which returns without acting on it.
        switch (GetLevel(node)) {
            case 1:
            case 2:
                if (node->Children() > 0) tree.UserExpand(node, !node->Expanded());
                break;
            case 3: {
                const long image = node->Image();
                // Set by GoToHistObject so that moving through the history does not record itself
                // as a new visit; cleared here so the next open records again.
                if (fSkipHistory_) {
                    fSkipHistory_ = false;
                } else {
                    RecordVisit(node->Key());
                }
                // A related document is checked first, then a designer image opens the object, and
                // anything else opens code.
                if (IsRelatedDocument(image)) {
                    WrapOpenDocument();
                } else if (IsOneOf(image, kDesignerImages)) {
                    ViewObject();
                } else {
                    ViewCode();
                }
                break;
            }
            default:
                if (GetLevel(node) == 4 && node->Text() == kVarsAndConsts) {
                    node->Expanded(!node->Expanded());
                } else {
                    ViewMemberCode();
                }
                break;
        }
    });
}

void CSylvan::ViewMemberCode() {
    const auto node = Tree().SelectedItem();
    const short level = GetLevel(node);
    if ((level != 4 && level != 5) || node->Text() == kVarsAndConsts) return;
    if (fSkipHistory_) {
        fSkipHistory_ = false;
    } else if (!vbide::SameName(node->Key(), Need(oG_).CurrentHistItem())) {
        RecordVisit(node->Key());
    }
    ViewCode();
}

void CSylvan::ViewCode() {
    vb::ResumeNext([&] {
        auto& tree = Tree();
        const auto node = tree.SelectedItem();
        const short level = GetLevel(node);
        // A level-3 node's text is the component name.
        if (level == 3) {
            ActiveComponent(node->Text())->CodeModule()->CodePane()->Show();
        } else if (level == 4 && node->Text() == kVarsAndConsts) {
            ShowLine(*ActiveComponent(Need(node->Parent()).Text())->CodeModule(), 1);
        } else if (level == 4) {
            const std::string key = node->Key();
            const auto code = ActiveComponent(Need(node->Parent()).Text())->CodeModule();
            const long line = MemberLine(*code, node->Text());
            // Both -1 and 0 mean the member could not be placed; the selected component is
            // refreshed and nothing is shown.
            if (line == -1 || line == 0) {
                forms::MsgBox(kCannotLocate, forms::vbInformation | forms::vbOKOnly, kMessageTitle);
                WrapRefreshComponent();
                return;
            }
            ShowLine(*code, line);
            // The node is looked up again by its key and selected when it is still in the tree.
            if (const auto again = tree.Nodes().TryItem(key)) again->Selected(true);
        } else if (level == 5) {
            const std::string key = node->Key();
            // A level-5 node's grandparent is its component.
            const auto code = ActiveComponent(Need(Need(node->Parent()).Parent()).Text())->CodeModule();
            // Starts at 1, so a failed lookup and a location of 1 are both taken as removed or
            // renamed.
            long line = 1;
            vb::ResumeNext([&] { line = code->Members()->Item(node->Text())->CodeLocation(); });
            if (line == 1) {
                forms::MsgBox(kRemovedOrRenamed, forms::vbOKOnly, kMessageTitle);
                WrapRefreshComponent();
                return;
            }
            ShowLine(*code, line);
            if (const auto again = tree.Nodes().TryItem(key)) again->Selected(true);
        }
    });
}

void CSylvan::ViewCodeEx(const std::string& AProjectName, const std::string& AComponentName,
                         const std::string& AMemberName) {
    vb::ResumeNext([&] {
        // The project is found by name with ProjectResolver::Project, so it may be a copy the
        // explorer does not show.
        const auto component = globals::ProjectResolver::Project(Need(oG_), AProjectName)->VBComponents()->Item(AComponentName);
        const auto code = component->CodeModule();
        if (AMemberName.empty()) {
            code->CodePane()->Show();
            return;
        }
        const long line = MemberLine(*code, AMemberName);
        if (line == -1 || line == 0) {
            forms::MsgBox(kCannotLocate, forms::vbInformation | forms::vbOKOnly, kMessageTitle);
            // The component named here, which the selection need not belong to.
            WrapRefreshComponentEx(AProjectName, AComponentName);
            return;
        }
        ShowLine(*code, line);
    });
}

void CSylvan::ViewObject() {
    vb::ResumeNext([&] {
        auto node = Tree().SelectedItem();
        const short level = GetLevel(node);
        if (level < 3 || level > 5) return;
        // Example: from level 5 two steps up reach the component node at level 3.
        for (short l = level; l > 3; --l) node = Need(node).Parent();
        ActiveComponent(Need(node).Text())->Activate();
    });
}

void CSylvan::WrapOpenDocument() {
    vb::ResumeNext([&] {
        const auto node = Tree().SelectedItem();
        // The key is the project name, the separator and the document's file path; the text after
        // the separator is handed to the shell.
        LibShellExecute(globals::CUtility::GetTextAfter(Need(node).Key(), Need(oG_).PathSeparator()));
    });
}

long CSylvan::LibShellExecute(const std::string& sDocument) {
    const std::string file = globals::CUtility::GetFileName(sDocument);
    // Example: C:\Docs\a.txt gives file a.txt and working folder C:\Docs\; ShellExecute's result
    // is returned as a long.
    const std::string folder = sDocument.substr(0, sDocument.size() - file.size());
    return static_cast<long>(
        win::ShellExecuteA(win::GetDesktopWindow(), "Open", sDocument.c_str(), "", folder.c_str(), 1));
}

// Uses the same image test that OpenDefaultView applies to designers.
bool CSylvan::IsRelatedDocument(long iImage) { return IsOneOf(iImage, kDocumentImages); }

}  // namespace sylvan
