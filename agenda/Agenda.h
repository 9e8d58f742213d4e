#pragma once
// The task list's docked host: the user document the IDE makes inside the task list's tool window
// (ProgID "Quorvane30AG.Agenda").  It holds one task list control at its top left corner.
#include <memory>

#include "agenda/CtlAgenda.h"
#include "contracts/AgendaHost.h"
#include "platform/forms/UserDocument.h"
#include "shared/ToolHost.h"

namespace agenda {

inline constexpr const char* kAgendaDocumentProgId = "Quorvane30AG.Agenda";

class Agenda : public forms::UserDocument, public contracts::AgendaHost, public shared::ToolHost {
public:
    Agenda();

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(const std::shared_ptr<globals::CGlobals>& oG) override;
    std::shared_ptr<contracts::CtlAgenda> AgendaControl() const override { return oCtlAgenda_; }
    std::shared_ptr<CtlAgenda> Control() const { return oCtlAgenda_; }
    forms::Control* FocusTarget() const override { return oCtlAgenda_->ListView().get(); }

private:
    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<CtlAgenda> oCtlAgenda_;
    vb::Connection resize_, popup_;
};

// What both task list hosts do when their control asks for the pop-up menu.
void AskAgendaForPopup(const std::shared_ptr<globals::CGlobals>& oG);

}  // namespace agenda
