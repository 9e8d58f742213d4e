/*
 * Builds the document host: a user document holding one explorer control. Each resize stretches
 * the control over its scale area, and pop-up requests go to the shared helper with the global
 * object that SetoG stored.
 */
#include "sylvan/Sylvan.h"

#include "sylvan/HostPopup.h"

namespace sylvan {

Sylvan::Sylvan() : forms::UserDocument("Sylvan") {
    oCtlSylvan_ = Add<CtlSylvan>("oCtlSylvan");
    resize_ = Resize.Connect([this] {
        vb::ResumeNext([&] { oCtlSylvan_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
    });
    popup_ = oCtlSylvan_->MenuPopupAsked.Connect([this](std::shared_ptr<forms::Node>& node) {
        AskExplorerForPopup(oG_, node);
    });
}

void Sylvan::SetoG(const std::shared_ptr<globals::CGlobals>& oG) {
    oCtlSylvan_->SetoG(oG);
    oG_ = oG;
}

}  // namespace sylvan
