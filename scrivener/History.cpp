// The history dialog as the assistant shows it.
#include <memory>

#include "contracts/CSylvan.h"
#include "contracts/FInvisibleProcessor.h"
#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "scrivener/FHistory.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

namespace {

// The core's focus tracking would hook whatever window has the focus, the dialog included; it is
// off while the dialog is open and on again afterwards, however the dialog ends.
class MainTimerPause {
public:
    explicit MainTimerPause(const std::shared_ptr<globals::CGlobals>& oG) : oG_(oG) { Switch(false); }
    ~MainTimerPause() { Switch(true); }
    MainTimerPause(const MainTimerPause&) = delete;
    MainTimerPause& operator=(const MainTimerPause&) = delete;

private:
    void Switch(bool on) {
        vb::ResumeNext([&] {
            if (oG_ && oG_->InvisibleProcessor() && oG_->InvisibleProcessor()->tmrMain())
                oG_->InvisibleProcessor()->tmrMain()->Enabled(on);
        });
    }
    std::shared_ptr<globals::CGlobals> oG_;
};

}  // namespace

void Scrivener::ShowHistory() {
    const auto oG = oG_;
    if (!oG) return;
    const MainTimerPause pause(oG);
    vb::ResumeNext([&] {
        const auto project = oG->VBInstance() ? oG->VBInstance()->ActiveVBProject() : nullptr;
        const auto state = project && oG->LoadedProjects() ? oG->LoadedProjects()->ItemFor(*project) : nullptr;
        const auto history = state ? state->HistItems() : nullptr;
        if (!history) return;
        history->CleanupBackHistory();
        history->CleanupNextHistory();
    });
    oG->SetSelectedHistObject("");
    auto dialog = std::make_shared<FHistory>();
    dialog->SetoG(oG);
    dialog->Show(forms::vbModal);
    if (!oG->SelectedHistObject().empty() && oG->Explorer()) {
        // The entry is one of the active project's history, and means that project.
        vbide::VBProjectPtr project;
        vb::ResumeNext([&] { project = vb::Need(oG->VBInstance()).ActiveVBProject(); });
        const globals::ProjectResolver::ActingProjectScope acting(*oG, project);
        vb::ResumeNext([&] { oG->Explorer()->OpenHistObject(oG->SelectedHistObject(), oG->SelectedHistType()); });
    }
}

}  // namespace scrivener
