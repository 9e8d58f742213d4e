/*
 * Builds the floating host's borderless form around one workbench control, stretches the control
 * over the whole form on each resize, and passes its pop-up requests to AskWorkbenchForPopup.
 */
#include "workbench/FWorkbench.h"

#include "platform/vb/Error.h"
#include "workbench/Workbench.h"

namespace workbench {

FWorkbench::FWorkbench() : forms::Form("FWorkbench") {
    BorderStyle(forms::vbBSNone);
    oCtlWorkbench_ = Add<CtlWorkbench>("oCtlWorkbench");
    resize_ = Resize.Connect([this] {
        vb::ResumeNext([&] { oCtlWorkbench_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
    });
    // oG_ is read only when the request fires; before SetoG it is empty and AskWorkbenchForPopup
    // raises its object-required error.
    popup_ = oCtlWorkbench_->MenuPopupAsked.Connect([this] { AskWorkbenchForPopup(oG_); });
}

void FWorkbench::SetoG(const std::shared_ptr<globals::CGlobals>& oG) {
    oCtlWorkbench_->SetoG(oG);
    oG_ = oG;
}

}  // namespace workbench
