/*
 * Sizes its one task list control to fill the document on every resize, and turns the control's
 * right-click request into the shared pop-up call using the globals SetoG last stored.
 */
#include "agenda/Agenda.h"

#include "contracts/CAgenda.h"
#include "globals/CGlobals.h"
#include "platform/vb/Error.h"

namespace agenda {

Agenda::Agenda() : forms::UserDocument("Agenda") {
    oCtlAgenda_ = Add<CtlAgenda>("oCtlAgenda");
    resize_ = Resize.Connect([this] {
        vb::ResumeNext([&] { oCtlAgenda_->Move(0, 0, ScaleWidth(), ScaleHeight()); });
    });
    popup_ = oCtlAgenda_->MenuPopupAsked.Connect([this] { AskAgendaForPopup(oG_); });
}

void Agenda::SetoG(const std::shared_ptr<globals::CGlobals>& oG) {
    oCtlAgenda_->SetoG(oG);
    oG_ = oG;
}

// Errors are swallowed, so without globals or a task list the request does nothing.
void AskAgendaForPopup(const std::shared_ptr<globals::CGlobals>& oG) {
    vb::ResumeNext([&] {
        if (!oG || !oG->Agenda()) throw vb::Error(vb::kErrObjectRequired);
        oG->Agenda()->ShowPopup();
    });
}

}  // namespace agenda
