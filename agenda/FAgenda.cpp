/*
 * The floating counterpart of the docked host: a borderless form whose one task list control fills
 * it on every resize and asks for the shared pop-up on a right click.
 */
#include "agenda/FAgenda.h"

#include "agenda/Agenda.h"
#include "platform/vb/Error.h"

namespace agenda {

FAgenda::FAgenda() : forms::Form("FAgenda") {
    BorderStyle(forms::vbBSNone);
    oCtlAgenda_ = Add<CtlAgenda>("oCtlAgenda");
    resize_ = Resize.Connect([this] {
        vb::ResumeNext([&] { oCtlAgenda_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
    });
    popup_ = oCtlAgenda_->MenuPopupAsked.Connect([this] { AskAgendaForPopup(oG_); });
}

void FAgenda::SetoG(const std::shared_ptr<globals::CGlobals>& oG) {
    oCtlAgenda_->SetoG(oG);
    oG_ = oG;
}

}  // namespace agenda
