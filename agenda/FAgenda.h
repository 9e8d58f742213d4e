#pragma once
// The task list's floating host: the borderless form the task list puts inside its floating tool
// window.  It holds one task list control.
#include <memory>

#include "agenda/CtlAgenda.h"
#include "contracts/AgendaHost.h"
#include "platform/forms/Form.h"
#include "shared/ToolHost.h"

namespace agenda {

class FAgenda : public forms::Form, public contracts::AgendaHost, public shared::ToolHost {
public:
    FAgenda();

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

}  // namespace agenda
