// The four code-automation commands of the menu: ask the code assistant's dialog for the
// parameters, then walk the procedure, the component or the project member by member while a
// progress window shows how far the walk has come.  The code itself is edited by the assistant.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "contracts/DialogsScrivener.h"
#include "contracts/Scrivener.h"
#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "globals/CUtility.h"
#include "main/CMainCommandbar.h"
#include "main/FProgress.h"
#include "main/FProgressG.h"
#include "main/IdeAccess.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/ProgressBar.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vb/RunEnding.h"

namespace core {

namespace {

// Component types whose members the project walk does not read: WalkProject sets their member bar
// straight to its maximum and goes on to the next component.
constexpr long vbext_ct_ResFile = 4;
constexpr long vbext_ct_RelatedDocument = 10;

// The caret context the dialogs offer their scopes from.
struct Caret {
    std::string member;
    long line = 0;
};

Caret ReadCaret(const std::shared_ptr<contracts::Scrivener>& scrivener) {
    Caret caret;
    vb::ResumeNext([&] { caret.member = vb::Need(scrivener).GetMemberName(); });
    vb::ResumeNext([&] { caret.line = vb::Need(scrivener).GetLineNumber(); });
    return caret;
}

// The component whose code the active code pane shows.  The walk names it and its project, not
// the IDE's selected component, which may be another one with procedures of the same names.
vbide::VBComponentPtr PaneComponent(const vbide::VBEPtr& vbe) {
    auto component = globals::CMemberPath::CaretComponent(vbe);
    vb::Need(component);
    return component;
}

std::string ProjectNameOf(const vbide::VBComponent& component) {
    return vb::Need(vb::Need(component.Collection()).Parent()).Name();
}

template <class Window>
std::shared_ptr<Window> LoadProgressWindow(const std::string& caption, bool setCaption) {
    auto window = std::make_shared<Window>();
    vb::ResumeNext([&] { forms::Load(*window); });
    std::shared_ptr<forms::Form> prepared = window;
    vb::ResumeNext([&] { globals::CUtility::PrepareProgressForm(prepared); });
    if (setCaption) window->Caption(caption);
    return window;
}

// What the inserters of one walk left out, told when the walk is over: a procedure that silently
// stays as it was looks as if the command had worked.
class LeftOut {
public:
    // Every reason the scrivener's last run reports counts as one left-out procedure, grouped
    // under what and then by reason. For example, reasons A, B, A under Line numbers give 3
    // procedures, with A: 2 and B: 1. An empty report, or one that cannot be read, adds nothing.
    void Add(const std::string& what, const contracts::Scrivener& scrivener) {
        std::vector<std::string> reasons;
        vb::ResumeNext([&] { reasons = scrivener.LastLeftOut(); });
        if (reasons.empty()) return;
        auto part = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.what == what; });
        if (part == parts_.end()) part = parts_.insert(parts_.end(), Part{what, 0, {}});
        for (const auto& reason : reasons) {
            ++part->procedures;
            auto counted = std::find_if(part->reasons.begin(), part->reasons.end(),
                                        [&](const auto& r) { return r.first == reason; });
            if (counted == part->reasons.end()) counted = part->reasons.insert(part->reasons.end(), {reason, 0});
            ++counted->second;
        }
    }

    // Writes one line per part, in the order the parts were first added. With the example above
    // the line reads Line numbers: 3 procedures were left out (A: 2, B: 1). No message is shown
    // when no part was added.
    void Tell() const {
        if (parts_.empty()) return;
        std::string prompt;
        for (const auto& part : parts_) {
            if (!prompt.empty()) prompt += "\r\n";
            prompt += part.what + ": " + std::to_string(part.procedures) +
                      (part.procedures == 1 ? " procedure was" : " procedures were") + " left out (";
            for (std::size_t i = 0; i < part.reasons.size(); ++i) {
                if (i > 0) prompt += ", ";
                prompt += part.reasons[i].first + ": " + std::to_string(part.reasons[i].second);
            }
            prompt += ").";
        }
        // Titled with the menu the user chose the command from: the IDE has no application title for it.
        forms::MsgBox(prompt, forms::vbOKOnly | forms::vbInformation, "Quorvane");
    }

private:
    struct Part {
        std::string what;
        long procedures;
        std::vector<std::pair<std::string, long>> reasons;  // in the order first met
    };
    std::vector<Part> parts_;
};

}  // namespace

void CMainCommandbar::Walk(short Scope, const std::string& caption, bool setCaption, const MemberCall& call) {
    // The assistant is handed the project by its name: the walk's own project is what that name
    // means, even with a same-named copy open before it.
    vbide::VBProjectPtr project;
    vb::ResumeNext([&] { project = globals::CMemberPath::CaretProject(vb::Need(oG_).VBInstance()); });
    // The acting scope lives until Walk returns, so every member call of the chosen walk runs
    // inside it.
    const globals::ProjectResolver::ActingProjectScope acting(vb::Need(oG_), project);
    // Scope comes from the dialog: 1 walks the member at the caret, 2 its component and 3 its
    // project. Any other value, such as the 0 the callers start with, walks nothing.
    switch (Scope) {
    case 1: WalkProcedure(call); break;
    case 2: WalkComponent(caption, setCaption, call); break;
    case 3: WalkProject(caption, setCaption, call); break;
    default: break;
    }
}

// Makes one call, for the member at the caret, with no progress window. The lookup and the call
// share one ResumeNext, so if the component, its project or the member name cannot be read,
// nothing is called.
void CMainCommandbar::WalkProcedure(const MemberCall& call) {
    auto& oG = vb::Need(oG_);
    vb::ResumeNext([&] {
        const auto component = PaneComponent(oG.VBInstance());
        const std::string member = vb::Need(oG.Scrivener()).GetMemberName();
        call(vb::Need(oG.Scrivener()), ProjectNameOf(*component), component->Name(), member);
    });
}

void CMainCommandbar::WalkComponent(const std::string& caption, bool setCaption, const MemberCall& call) {
    auto& oG = vb::Need(oG_);
    vbide::VBComponentPtr component;
    std::string projectName;
    vb::ResumeNext([&] {
        component = PaneComponent(oG.VBInstance());
        projectName = ProjectNameOf(*component);
    });
    // The window is loaded even when the component has no members, and it is unloaded at the end
    // either way.
    const auto window = LoadProgressWindow<FProgress>(caption, setCaption);

    vbide::MembersPtr members;
    // -1 stays if the members cannot be read; like a count of 0, it skips the bar and the loop.
    short count = -1;
    vb::ResumeNext([&] {
        members = vb::Need(vb::Need(component).CodeModule()).Members();
        count = static_cast<short>(members->Count());
    });
    if (count > 0) {
        auto& bar = *window->pbrMain;
        bar.Min(0);
        bar.Value(0);
        // The bar runs from 0 to the member count and steps before each call, so with 4 members it
        // reads 1 while the first is worked on and 4 at the end.
        bar.Max(static_cast<float>(members->Count()));
        window->Show();
        window->Refresh();
        for (const auto& member : *members) {
            // A program that is ending stops the walk between members; the members already done
            // keep their changes, and the window is still unloaded.
            if (vb::RunEnding::Reason() != 0) break;
            vb::ResumeNext([&] { bar.Value(bar.Value() + 1); });
            // Each member's call has a ResumeNext of its own, so a member that fails does not stop
            // the walk.
            vb::ResumeNext([&] { call(vb::Need(oG.Scrivener()), projectName, component->Name(), member->Name()); });
        }
        // The last state, so whoever watches sees the walk complete.
        window->Refresh();
    }
    vb::ResumeNext([&] { forms::Unload(*window); });
}

// Uses two bars: pbrComp counts components across the project, and pbrMain counts members within
// the current component, starting again at 0 for each.
void CMainCommandbar::WalkProject(const std::string& caption, bool setCaption, const MemberCall& call) {
    auto& oG = vb::Need(oG_);
    const auto window = LoadProgressWindow<FProgressG>(caption, setCaption);
    auto& components = *window->pbrComp;
    auto& members = *window->pbrMain;

    vbide::VBProjectPtr project;
    std::string projectName;
    std::vector<vbide::VBComponentPtr> list;
    // The components are copied into a list, so the outer bar's maximum and the loop use the same
    // set. If anything here fails, the list stays empty, the bar's maximum is 0 and the window
    // only opens and closes.
    vb::ResumeNext([&] {
        // The project of the code window the other two scopes work in, not the IDE's active one.
        project = globals::CMemberPath::CaretProject(oG.VBInstance());
        projectName = vb::Need(project).Name();
        const auto all = project->VBComponents();
        list.assign(all->begin(), all->end());
    });
    components.Min(0);
    components.Value(0);
    vb::ResumeNext([&] { components.Max(static_cast<float>(list.size())); });
    window->Show();
    window->Refresh();

    for (const auto& component : list) {
        // Asked to end, the program keeps what is done so far (in memory, as unsaved changes) and
        // leaves the rest of the components as they are.
        if (vb::RunEnding::Reason() != 0) break;
        members.Min(0);
        members.Value(0);
        window->Refresh();
        if (component->Type() == vbext_ct_RelatedDocument || component->Type() == vbext_ct_ResFile) {
            members.Value(members.Max());
        } else {
            vbide::MembersPtr items;
            short count = -1;
            vb::ResumeNext([&] {
                items = vb::Need(component->CodeModule()).Members();
                count = static_cast<short>(items->Count());
            });
            // As in WalkComponent, -1 (members unreadable) and 0 both skip the member loop, and
            // the bar then stays at 0 for this component.
            if (count > 0) {
                members.Max(static_cast<float>(items->Count()));
                for (const auto& member : *items) {
                    vb::ResumeNext([&] { members.Value(members.Value() + 1); });
                    vb::ResumeNext(
                        [&] { call(vb::Need(oG.Scrivener()), projectName, component->Name(), member->Name()); });
                }
            }
        }
        // The outer bar steps after every component, skipped types included, so a full run ends at
        // the component count.
        vb::ResumeNext([&] { components.Value(components.Value() + 1); });
        window->Refresh();
    }
    vb::ResumeNext([&] { forms::Unload(*window); });
}

// Reads the caret and the scrivener's buffer and lets the dialog set the parameters. It then walks
// the chosen scope inserting error handlers, line numbers or both, and reports what was left out.
void CMainCommandbar::EHInsert() {
    auto& oG = vb::Need(oG_);
    const auto scrivener = oG.Scrivener();
    const Caret caret = ReadCaret(scrivener);
    std::string buffer;
    vb::ResumeNext([&] { buffer = vb::Need(scrivener).QUORVCPBuffer(); });

    short Scope = 0;
    bool InsertEH = false, InsertLN = false;
    std::string EHLabel, EHCode, LNBase, LNStep;
    bool begun = false;
    vb::ResumeNext([&] {
        begun = Dialogs().GetInsertEHParameters(Scope, InsertEH, InsertLN, EHLabel, EHCode, LNBase, LNStep,
                                                static_cast<short>(caret.member.size()), caret.line, buffer);
    });
    if (!begun) return;
    // The buffer goes back to the scrivener only once the dialog has begun the command, holding
    // whatever the dialog left in it; a cancelled dialog changes nothing.
    vb::ResumeNext([&] { vb::Need(scrivener).SetQUORVCPBuffer(buffer); });

    // For example, InsertEH alone gives Inserting error handlers.... With neither flag set, the
    // caption is never applied, since setCaption is then false.
    const std::string caption = InsertEH && InsertLN ? "Inserting error handlers/line numbers..."
                                : InsertEH           ? "Inserting error handlers..."
                                                     : "Inserting line numbers...";
    LeftOut leftOut;
    Walk(Scope, caption, InsertEH || InsertLN,
         [&](contracts::Scrivener& s, const std::string& p, const std::string& c, const std::string& m) {
             // ResumeNext reports whether the inserter ran through, and only then is its left-out
             // report read, so a failed run adds nothing. The line-number base and step are
             // converted with CLng for each member.
             if (InsertEH && vb::ResumeNext([&] { s.ErrorHandlerInserter(p, c, m, EHLabel, EHCode); }))
                 leftOut.Add("Error handlers", s);
             if (InsertLN &&
                 vb::ResumeNext([&] { s.LineNumbersInserter(p, c, m, vb::CLng(LNBase), vb::CLng(LNStep)); }))
                 leftOut.Add("Line numbers", s);
         });
    leftOut.Tell();
}

// Works like EHInsert but without the buffer and without a left-out report. Each remover runs in
// its own ResumeNext, and its result is not checked.
void CMainCommandbar::EHRemove() {
    auto& oG = vb::Need(oG_);
    const Caret caret = ReadCaret(oG.Scrivener());

    short Scope = 0;
    bool RemoveEH = false, RemoveLN = false;
    bool begun = false;
    vb::ResumeNext([&] {
        begun = Dialogs().GetRemoveEHParameters(Scope, RemoveEH, RemoveLN, static_cast<short>(caret.member.size()),
                                                caret.line);
    });
    if (!begun) return;

    const std::string caption = RemoveEH && RemoveLN ? "Removing error handlers/line numbers..."
                                : RemoveEH           ? "Removing error handlers..."
                                                     : "Removing line numbers...";
    // Line numbers first: the reverse of the order in which they went in.
    Walk(Scope, caption, RemoveEH || RemoveLN,
         [&](contracts::Scrivener& s, const std::string& p, const std::string& c, const std::string& m) {
             if (RemoveLN) vb::ResumeNext([&] { s.LineNumbersRemover(p, c, m); });
             if (RemoveEH) vb::ResumeNext([&] { s.ErrorHandlerRemover(p, c, m); });
         });
}

// The custom-code variant of EHInsert follows the same caret, buffer and dialog steps, and always
// sets the walk's caption.
void CMainCommandbar::CCInsert() {
    auto& oG = vb::Need(oG_);
    const auto scrivener = oG.Scrivener();
    const Caret caret = ReadCaret(scrivener);
    std::string buffer;
    vb::ResumeNext([&] { buffer = vb::Need(scrivener).QUORVCPBuffer(); });

    short Scope = 0;
    std::string TextToInsert;
    bool NoDelimiters = false;
    short WhereToInsert = 0;
    long LineToInsert = 0;
    short ID = 0;
    bool begun = false;
    vb::ResumeNext([&] {
        begun = Dialogs().GetInsertCCParameters(Scope, TextToInsert, NoDelimiters, WhereToInsert, LineToInsert, ID,
                                                static_cast<short>(caret.member.size()), caret.line, buffer);
    });
    if (!begun) return;
    vb::ResumeNext([&] { vb::Need(scrivener).SetQUORVCPBuffer(buffer); });

    LeftOut leftOut;
    Walk(Scope, "Inserting custom code...", true,
         [&](contracts::Scrivener& s, const std::string& p, const std::string& c, const std::string& m) {
             s.CustomCodeInserter(p, c, m, TextToInsert, NoDelimiters, WhereToInsert, LineToInsert, ID);
             leftOut.Add("Custom code", s);
         });
    leftOut.Tell();
}

// Asks only for the scope and the ID, and passes that ID to the remover for every member walked.
void CMainCommandbar::CCRemove() {
    auto& oG = vb::Need(oG_);
    const Caret caret = ReadCaret(oG.Scrivener());

    short Scope = 0;
    short ID = 0;
    bool begun = false;
    vb::ResumeNext([&] {
        begun = Dialogs().GetRemoveCCParameters(Scope, ID, static_cast<short>(caret.member.size()), caret.line);
    });
    if (!begun) return;

    Walk(Scope, "Removing custom code...", true,
         [&](contracts::Scrivener& s, const std::string& p, const std::string& c, const std::string& m) {
             s.CustomCodeRemover(p, c, m, ID);
         });
}

}  // namespace core
