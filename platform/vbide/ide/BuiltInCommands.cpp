#include "platform/vbide/ide/BuiltInCommands.h"

#include <vector>

#include "platform/office/BuiltInCommand.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/ide/ProjectPropertiesDialog.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

struct CommandText {
    long id;
    const char* caption;
};

// Identifier and caption of every built-in command, in the order the IDE registers them.
constexpr CommandText kCommands[] = {
    {kCmdSaveProject, "&Save Project"},
    {kCmdStart, "&Start"},
    {kCmdEnd, "&End"},
    {kCmdSelectAll, "Select &All"},
    {kCmdProjectExplorer, "Project E&xplorer"},
    {kCmdProjectProperties, "Project Propert&ies..."},
    {kCmdAddClassModule, "Add &Class Module"},
    {kCmdAddForm, "Add &Form"},
    {kCmdAddModule, "Add &Module"},
    {kCmdAddMDIForm, "Add MDI For&m"},
    {kCmdAddUserControl, "Add &User Control"},
    {kCmdAddPropertyPage, "Add Propert&y Page"},
    {kCmdAddUserDocument, "Add User &Document"},
    {kCmdAddProject, "A&dd Project..."},
};

struct MenuText {
    const char* caption;
    std::vector<long> ids;
};

long ComponentTypeOf(long id) {
    switch (id) {
        case kCmdAddForm: return vbext_ct_VBForm;
        case kCmdAddModule: return vbext_ct_StdModule;
        case kCmdAddMDIForm: return vbext_ct_VBMDIForm;
        case kCmdAddClassModule: return vbext_ct_ClassModule;
        case kCmdAddUserControl: return vbext_ct_UserControl;
        case kCmdAddPropertyPage: return vbext_ct_PropPage;
        case kCmdAddUserDocument: return vbext_ct_DocObject;
        default: return 0;
    }
}

}  // namespace

BuiltInCommands::BuiltInCommands(std::weak_ptr<IdeSession> session) : session_(std::move(session)) {}

std::shared_ptr<IdeSession> BuiltInCommands::Session() const {
    auto s = session_.lock();
    if (!s) throw vb::Error(vb::kErrInvalidCall, "The IDE has ended");
    return s;
}

void BuiltInCommands::Install(const office::CommandBarsPtr& bars) {
    bars_ = bars;
    for (const auto& c : kCommands) {
        // The face of a built-in command is numbered like the command.
        // The bars may outlive the IDE (an add-in holds them): a command of an ended IDE does nothing.
        const auto command = bars->RegisterCommand(c.id, c.caption, c.id, [weak = session_, id = c.id] {
            if (const auto session = weak.lock(); session && !session->Ended()) session->Commands().Run(id);
        });
        // Run for an add-in (its Execute), a command that fails says why in the IDE's own message
        // box: the IDE reports its commands' errors itself, and an add-in that goes on past errors
        // would leave the user thinking the project saved.
        command->OnFailure([id = c.id](const vb::Error& e) {
            forms::MsgBox(e.Description(), forms::vbExclamation | forms::vbOKOnly, kIdeMessageTitle);
            // The box goes when it is closed; changes a save left unwritten must not go with it.
            if (id == kCmdSaveProject) vb::NotifyFailure(e.Description());
        });
    }
    // The IDE's menus in its order: add-ins put theirs before the last two (Window, Help).
    const auto menuBar = bars->AddBuiltIn("Menu Bar", office::msoBarTop, true);
    const std::vector<MenuText> menus = {
        {"&File", {kCmdAddProject, kCmdSaveProject}},
        {"&Edit", {kCmdSelectAll}},
        {"&View", {kCmdProjectExplorer}},
        {"&Project",
         {kCmdAddForm, kCmdAddMDIForm, kCmdAddModule, kCmdAddClassModule, kCmdAddUserControl, kCmdAddPropertyPage,
          kCmdAddUserDocument, kCmdProjectProperties}},
        {"F&ormat", {}},
        {"&Debug", {}},
        {"&Run", {kCmdStart, kCmdEnd}},
        {"&Tools", {}},
        {"&Add-Ins", {}},
        {"&Window", {}},
        {"&Help", {}},
    };
    for (const auto& menu : menus) {
        const auto popup = office::As<office::CommandBarPopup>(menuBar->Controls()->Add(office::msoControlPopup));
        popup->Caption(menu.caption);
        for (long id : menu.ids) popup->Controls()->Add(office::msoControlButton, id);
    }
    menuBar->Visible(true);
    const auto standard = bars->AddBuiltIn("Standard", office::msoBarTop);
    for (long id : {kCmdAddProject, kCmdAddForm, kCmdSaveProject, kCmdStart, kCmdEnd, kCmdProjectExplorer}) {
        standard->Controls()->Add(office::msoControlButton, id);
    }
    standard->Visible(true);
}

void BuiltInCommands::Refresh() {
    if (!bars_) return;
    const auto session = Session();
    const auto vbe = session->VBE();
    const auto active = vbe ? vbe->ActiveVBProject() : nullptr;
    const bool running = session->RunMode();
    const bool anyProject = vbe && vbe->VBProjects()->Count() > 0;
    const bool editable = active && !running;
    const bool hasMdiForm = active && active->VBComponents()->HasMDIForm();
    for (const auto& c : kCommands) {
        bool enabled = editable;
        switch (c.id) {
            case kCmdStart: enabled = anyProject && !running; break;
            case kCmdEnd: enabled = running; break;
            case kCmdSelectAll: enabled = session->ActiveCodePane() != nullptr; break;
            case kCmdProjectExplorer: enabled = true; break;
            case kCmdAddProject: enabled = !running; break;
            case kCmdAddMDIForm: enabled = editable && !hasMdiForm; break;
            default: break;
        }
        if (const auto command = bars_->Command(c.id)) command->Enabled(enabled);
    }
}

void BuiltInCommands::Run(long id) {
    const auto session = Session();
    auto& ops = session->Operations();
    const auto active = session->VBE()->ActiveVBProject();
    switch (id) {
        case kCmdSaveProject:
            if (!active || ops.SaveProject(active)) break;
            // A file the user kept as another program left it holds changes this save did not write:
            // the answer to the question was the user's, but the unsaved changes must not pass for
            // saved, whichever menu, button or timer ran the command.
            for (const auto& file : ops.KeptFiles()) {
                const auto why = ops.KeptWhy().find(file);
                vb::NotifyFailure("'" + ToNativePath(file) + "' was not saved: " +
                                  (why == ops.KeptWhy().end() ? std::string("another program changed it") : why->second));
            }
            // Files it could not write are said as one error, once it has written the others.
            if (!ops.Refused().Empty()) throw ops.Refused().AsError();
            break;
        case kCmdStart: ops.StartProgram(); break;
        case kCmdEnd: ops.EndProgram(); break;
        case kCmdSelectAll:
            if (const auto pane = session->ActiveCodePane()) {
                const long last = pane->LastCaretLine() - 1;
                if (last < 1) {
                    pane->SetSelection(1, 1, 1, 1);
                } else {
                    pane->SetSelection(1, 1, last, static_cast<long>(pane->LineText(last).size()) + 1);
                }
            }
            break;
        case kCmdProjectExplorer: ops.ShowProjectWindow(); break;
        case kCmdProjectProperties:
            if (active) ProjectPropertiesDialog(*session, active).Show();
            break;
        case kCmdAddProject: ops.AddProject(vbext_pt_StandardExe); break;
        default:
            if (const long type = ComponentTypeOf(id); type != 0 && active) ops.AddComponent(active, type);
            break;
    }
}

}  // namespace vbide
