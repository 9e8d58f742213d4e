// The explorer's file commands on the selected node: remove, save and save as, for projects and
// components.  The tree follows through the IDE's own events, not from here.
#include "sylvan/CtlSylvan.h"

#include "contracts/CSylvan.h"
#include "globals/CGlobals.h"
#include "globals/CUtility.h"
#include "globals/ProjectResolver.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"
#include "sylvan/CSylvan.h"

namespace sylvan {

namespace {

using vb::Need;

// Both save dialogs: long names, the folder must exist, no read-only box, and a question before a
// file is replaced.
constexpr long kSaveFlags = forms::cdlOFNLongNames | forms::cdlOFNPathMustExist | forms::cdlOFNHideReadOnly |
                            forms::cdlOFNOverwritePrompt;

struct FileType {
    int folderIndex;
    const char* filter;
    const char* extension;
};

// In the order the folder captions are compared; the first equal caption wins.
constexpr FileType kComponentFileTypes[] = {
    {10, "Designer Files (*.dsr)|*.dsr", "dsr"},
    {1, "Class Files (*.cls)|*.cls", "cls"},
    {8, "User Document Files (*.dob)|*.dob", "dob"},
    {6, "Property Page Files (*.pag)|*.pag", "pag"},
    {0, "Basic Files (*.bas)|*.bas", "bas"},
    {7, "User Defined Control Files (*.ctl)|*.ctl", "ctl"},
    {4, "Form Files (*.frm)|*.frm", "frm"},
};

// Runs a save; a file that cannot be written is reported as the IDE's own save reports it, never
// passed over as if it had been saved.  A file event's sink that cancels the write has said why.
// What was not saved is also told as a failure: the box goes when it is closed, and a script that
// left changes unsaved must not end as if all went well.
void Save(const std::function<void()>& save) {
    try {
        save();
    } catch (const vb::Error& e) {
        if (e.Number() == vbide::kErrWriteCancelled) return;
        // The user who kept a file another program changed has answered the question about it.
        if (e.Number() != vbide::kErrOverwriteDeclined) {
            win::Screen().MousePointer(win::vbDefault);
            forms::MsgBox(e.Description(), forms::vbExclamation | forms::vbOKOnly, CSylvan::kMessageTitle);
        }
        vb::NotifyFailure(e.Description());
    }
}

}  // namespace

forms::NodePtr CtlSylvan::ComponentNodeOfSelection() const {
    auto node = tvwExplore_->SelectedItem();
    auto& explorer = Need(Need(oG_).Explorer());
    while (explorer.GetLevel(node) > 3) node = Need(node).Parent();
    return node;
}

vbide::VBProjectPtr CtlSylvan::ProjectOfSelection() const {
    // The project of the node, by its key, never merely the active one: two projects may both have
    // a component of that name.
    const auto node = tvwExplore_->SelectedItem();
    const std::string key = Need(node).Key();
    const std::string project = globals::CUtility::GetTextBefore(key, tvwExplore_->PathSeparator());
    return globals::ProjectResolver::Shown(Need(oG_), project.empty() ? key : project);
}

bool CtlSylvan::ConfirmRemove(const std::string& name) const {
    win::Screen().MousePointer(win::vbDefault);
    const long answer = forms::MsgBox(name + " has changes that are not saved.\r\nRemove it anyway?",
                                      forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                                      CSylvan::kMessageTitle);
    win::Screen().MousePointer(win::vbHourglass);
    return answer == forms::vbYes;
}

bool CtlSylvan::AskSaveName() {
    dlgSaveAs_->Flags(kSaveFlags);
    dlgSaveAs_->CancelError(true);
    win::Screen().MousePointer(win::vbDefault);
    const long result = vb::TryStep([&] { dlgSaveAs_->ShowSave(); });
    win::Screen().MousePointer(win::vbHourglass);
    return result == 0 && !dlgSaveAs_->FileName().empty();
}

void CtlSylvan::ClickedRemoveProject() {
    win::Screen().MousePointer(win::vbHourglass);
    vb::ResumeNext([&] {
        const auto projects = Need(Need(oG_).VBInstance()).VBProjects();
        const auto project = globals::ProjectResolver::Shown(*oG_, Need(tvwExplore_->SelectedItem()).Text());
        if (project->IsDirty() && !ConfirmRemove(project->Name())) return;
        projects->Remove(project);
    });
    win::Screen().MousePointer(win::vbDefault);
}

void CtlSylvan::ClickedSaveProjectAs() {
    win::Screen().MousePointer(win::vbHourglass);
    vb::ResumeNext([&] {
        const auto project =
            globals::ProjectResolver::Shown(Need(oG_), Need(tvwExplore_->SelectedItem()).Text());
        dlgSaveAs_->DialogTitle("Save Project As");
        dlgSaveAs_->DefaultExt("vbp");
        dlgSaveAs_->Filter("Project Files (*.vbp)|*.vbp");
        dlgSaveAs_->FileName(project->FileName());
        if (AskSaveName()) Save([&] { project->SaveAs(dlgSaveAs_->FileName()); });
    });
    win::Screen().MousePointer(win::vbDefault);
}

void CtlSylvan::ClickedRemoveComponent() {
    win::Screen().MousePointer(win::vbHourglass);
    vb::ResumeNext([&] {
        const auto& node = Need(tvwExplore_->SelectedItem());
        auto& explorer = Need(Need(oG_).Explorer());
        const auto components = ProjectOfSelection()->VBComponents();
        vbide::VBComponentPtr component;
        if (explorer.IsRelatedDocument(node.Image())) {
            const std::string path = globals::CUtility::GetTextAfter(node.Key(), tvwExplore_->PathSeparator());
            for (const auto& c : *components) {
                if (c->FileNames(1) == path) {
                    component = c;
                    break;
                }
            }
            if (!component) return;
        } else {
            component = components->Item(Need(ComponentNodeOfSelection()).Text());
        }
        if (component->IsDirty() && !ConfirmRemove(component->Name())) return;
        components->Remove(component);
    });
    win::Screen().MousePointer(win::vbDefault);
}

void CtlSylvan::ClickedSaveComponent() {
    win::Screen().MousePointer(win::vbHourglass);
    bool askName = false;
    vb::ResumeNext([&] {
        const auto component = ProjectOfSelection()->VBComponents()->Item(Need(ComponentNodeOfSelection()).Text());
        const std::string file = component->FileNames(1);
        if (file.empty()) {
            askName = true;
        } else {
            Save([&] { component->SaveAs(file); });
        }
    });
    if (askName) ClickedSaveComponentAs();
    win::Screen().MousePointer(win::vbDefault);
}

void CtlSylvan::ClickedSaveComponentAs() {
    win::Screen().MousePointer(win::vbHourglass);
    vb::ResumeNext([&] {
        const auto node = ComponentNodeOfSelection();
        const auto project = ProjectOfSelection();
        dlgSaveAs_->DialogTitle("Save Component As");
        dlgSaveAs_->FileName(project->VBComponents()->Item(Need(node).Text())->FileNames(1));
        // A component whose folder is none of the known kinds is offered every file, never the filter
        // of the dialog's previous use (a form saved as *.vbp).
        dlgSaveAs_->Filter("All Files (*.*)|*.*");
        dlgSaveAs_->DefaultExt("");
        const std::string folder = Need(node->Parent()).Text();
        for (const auto& type : kComponentFileTypes) {
            if (folder == oG_->ComponentFolderName(type.folderIndex)) {
                dlgSaveAs_->Filter(type.filter);
                dlgSaveAs_->DefaultExt(type.extension);
                break;
            }
        }
        if (AskSaveName()) {
            const auto component = project->VBComponents()->Item(node->Text());
            Save([&] { component->SaveAs(dlgSaveAs_->FileName()); });
        }
    });
    win::Screen().MousePointer(win::vbDefault);
}

}  // namespace sylvan
