/*
 * Builds the floating host form: a borderless form holding one explorer control. Each resize
 * stretches the control over the form's scale area, and the control's pop-up requests go to the
 * shared helper with the global object that SetoG stored.
 */
#include "sylvan/FSylvan.h"

#include "sylvan/HostPopup.h"

namespace sylvan {

FSylvan::FSylvan() : forms::Form("FSylvan") {
    BorderStyle(forms::vbBSNone);
    oCtlSylvan_ = Add<CtlSylvan>("oCtlSylvan");
    resize_ = Resize.Connect([this] {
        vb::ResumeNext([&] { oCtlSylvan_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
    });
    popup_ = oCtlSylvan_->MenuPopupAsked.Connect([this](std::shared_ptr<forms::Node>& node) {
        AskExplorerForPopup(oG_, node);
    });
}

void FSylvan::SetoG(const std::shared_ptr<globals::CGlobals>& oG) {
    oCtlSylvan_->SetoG(oG);
    oG_ = oG;
}

}  // namespace sylvan
