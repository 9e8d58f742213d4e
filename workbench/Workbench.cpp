/*
 * Builds the docked host like the floating one: one control resized to fill the document, its
 * pop-up requests passed to AskWorkbenchForPopup, which both hosts share.
 */
#include "workbench/Workbench.h"

#include "contracts/CWorkbench.h"
#include "globals/CGlobals.h"
#include "platform/vb/Error.h"

namespace workbench {

Workbench::Workbench() : forms::UserDocument("Workbench") {
    oCtlWorkbench_ = Add<CtlWorkbench>("oCtlWorkbench");
    resize_ = Resize.Connect([this] {
        vb::ResumeNext([&] { oCtlWorkbench_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
    });
    popup_ = oCtlWorkbench_->MenuPopupAsked.Connect([this] { AskWorkbenchForPopup(oG_); });
}

void Workbench::SetoG(const std::shared_ptr<globals::CGlobals>& oG) {
    oCtlWorkbench_->SetoG(oG);
    oG_ = oG;
}

void AskWorkbenchForPopup(const std::shared_ptr<globals::CGlobals>& oG) {
    vb::ResumeNext([&] {
        // Without globals or a workbench component this raises object-required inside ResumeNext,
        // so no menu is shown.
        if (!oG || !oG->Workbench()) throw vb::Error(vb::kErrObjectRequired);
        oG->Workbench()->ShowPopup();
    });
}

}  // namespace workbench
