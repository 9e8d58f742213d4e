#pragma once
// The IDE's project properties dialog (command 2578), as far as this IDE has one: a modal form
// "frmProjectProperties" with the caption "<project> - Project Properties", the project's name in
// "txtProjectName", and "cmdOK" / "cmdCancel".  OK renames the project (as the user's rename, with
// its event) when the name changed; an invalid name keeps the dialog open.
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSession;

class ProjectPropertiesDialog {
public:
    ProjectPropertiesDialog(IdeSession& session, VBProjectPtr project);
    // Modal: returns when the user closed the dialog.
    void Show();

private:
    IdeSession& session_;
    VBProjectPtr project_;
};

}  // namespace vbide
