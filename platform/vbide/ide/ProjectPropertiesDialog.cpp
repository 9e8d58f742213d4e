/*
 * Shows the project's name in a modal form and renames the project from it. The OK and Cancel
 * handlers are connected before the modal Show, and both act by unloading the form, which ends the
 * modal loop. OK checks the typed name with IsIdentifier before passing it to the session's
 * RenameProject.
 */
#include "platform/vbide/ide/ProjectPropertiesDialog.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/TextBox.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBProject.h"

namespace vbide {

ProjectPropertiesDialog::ProjectPropertiesDialog(IdeSession& session, VBProjectPtr project)
    : session_(session), project_(std::move(project)) {}

void ProjectPropertiesDialog::Show() {
    forms::Form form("frmProjectProperties");
    form.Caption(project_->Name() + " - Project Properties");
    form.BorderStyle(forms::vbFixedDialog);
    const auto name = form.Add<forms::TextBox>("txtProjectName");
    const auto ok = form.Add<forms::CommandButton>("cmdOK");
    const auto cancel = form.Add<forms::CommandButton>("cmdCancel");
    ok->Caption("OK");
    ok->Default(true);
    cancel->Caption("Cancel");
    cancel->Cancel(true);
    name->Text(project_->Name());

    vb::Connection onOk = ok->Click.Connect([&] {
        const std::string wanted = name->Text();
        // An invalid name returns without unloading, so the dialog stays open with the user's text
        // in place.
        if (!IsIdentifier(wanted)) {
            forms::MsgBox("Invalid project name", forms::vbExclamation, "Project Properties");
            return;
        }
        session_.Operations().RenameProject(project_, wanted);
        forms::Unload(form);
    });
    vb::Connection onCancel = cancel->Click.Connect([&] { forms::Unload(form); });
    form.Show(forms::vbModal);
    // OK or Cancel may already have unloaded the form; testing Loaded keeps Unload from running
    // twice.
    if (form.Loaded()) forms::Unload(form);
}

}  // namespace vbide
