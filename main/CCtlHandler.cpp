#include "main/CCtlHandler.h"

#include "globals/CDialogs.h"
#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "contracts/CSylvan.h"
#include "contracts/Scrivener.h"
#include "main/CoreSettings.h"
#include "main/IdeAccess.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/events/VBControlsEvents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "platform/win/Types.h"

namespace core {

namespace {

using win::vbDefault;
using win::vbHourglass;

// The component whose designer holds the control, in whichever project that is: the event names
// only the control, and a component of the same name in the active project is another component.
// A component or project that has left the IDE has no code to change.
vbide::VBComponentPtr HolderOf(const vbide::VBControl& control) {
    vbide::VBComponentPtr component = vb::Need(control.Parent()).Parent();
    const auto& project = vb::Need(vb::Need(vb::Need(component).Collection()).Parent());
    vb::Need(project.Collection());
    return component;
}

}  // namespace

void CCtlHandler::ConnectToEvents() {
    CtlHandler = vb::Need(IdeEvents(vb::Need(oG_).VBInstance())).VBControlsEvents(nullptr, nullptr);
    renamed_ = CtlHandler->ItemRenamed.Connect([this](vbide::VBControlPtr control, std::string oldName, long oldIndex) {
        CtlHandler_ItemRenamed(control, oldName, oldIndex);
    });
}

void CCtlHandler::DisconnectFromEvents() {
    renamed_.Disconnect();
    CtlHandler.reset();
}

void CCtlHandler::CtlHandler_ItemRenamed(const vbide::VBControlPtr& VBControl, const std::string& OldName,
                                         long /*OldIndex*/) {
    std::string sNewName;
    if (!vb::ResumeNext([&] { sNewName = vb::Need(VBControl).Name(); })) return;
    if (sNewName == OldName) return;  // only the index changed

    bool enabled = false;
    vb::ResumeNext([&] { enabled = ReadFlag(keys::AutoReplaceEnabled); });
    if (!enabled) return;

    std::string sProjectName, sComponentName;
    vbide::VBProjectPtr project;
    long lLines = 0;
    vb::ResumeNext([&] {
        const auto& holder = vb::Need(HolderOf(vb::Need(VBControl)));
        sComponentName = holder.Name();
        project = vb::Need(holder.Collection()).Parent();
        sProjectName = vb::Need(project).Name();
        lLines = vb::Need(holder.CodeModule()).CountOfLines();
    });
    // The code is the form's own project's, even with a same-named copy open before it.
    const globals::ProjectResolver::ActingProjectScope acting(vb::Need(oG_), project);

    bool confirm = false;
    vb::ResumeNext([&] { confirm = ReadFlag(keys::AutoReplaceConfirmation); });
    if (confirm) {
        // A question that cannot be asked is no agreement.
        bool agreed = false;
        vb::ResumeNext([&] { agreed = globals::CDialogs::ConfirmRename(OldName, sNewName); });
        if (!agreed) return;
    }

    if (sComponentName.empty()) return;
    RenameInCode(sProjectName, sComponentName, OldName, sNewName, lLines);
    // The event procedures now bear the new name: the explorer follows, as it follows a procedure
    // renamed by typing, when the user lets it refresh by itself.
    auto& oG = vb::Need(oG_);
    if (oG.AutoRefresh() == 1) {
        vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapRefreshComponentEx(sProjectName, sComponentName); });
    }
}

void CCtlHandler::RenameInCode(const std::string& sProjectName, const std::string& sComponentName,
                               const std::string& sOldName, const std::string& sNewName, long lLines) {
    auto& screen = win::Screen();
    screen.MousePointer(vbHourglass);
    // Event procedures (Text1_Click), member accesses (Text1.Text), then the name as a word.  Each pass
    // is whole word at the name's start, so MyText1_Change, the handler of another control, stays.
    const auto pass = [&](const std::string& sought, const std::string& replacement) {
        vb::ResumeNext([&] {
            vb::Need(vb::Need(oG_).Scrivener())
                .SearchAndReplace(sComponentName, sought, replacement, 1, lLines, true, true, sProjectName);
        });
    };
    pass(sOldName + "_", sNewName + "_");
    pass(sOldName + ".", sNewName + ".");
    pass(sOldName, sNewName);
    screen.MousePointer(vbDefault);
}

}  // namespace core
