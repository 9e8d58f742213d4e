#pragma once
// The explorer's floating host: the form the explorer puts inside its floating tool window.  It
// holds one explorer control filling its width.
#include <memory>

#include "contracts/SylvanHost.h"
#include "platform/forms/Form.h"
#include "shared/ToolHost.h"
#include "sylvan/CtlSylvan.h"

namespace sylvan {

class FSylvan : public forms::Form, public contracts::SylvanHost, public shared::ToolHost {
public:
    FSylvan();

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(const std::shared_ptr<globals::CGlobals>& oG) override;
    std::shared_ptr<contracts::CtlSylvan> SylvanControl() const override { return oCtlSylvan_; }
    std::shared_ptr<CtlSylvan> Control() const { return oCtlSylvan_; }
    forms::Control* FocusTarget() const override { return oCtlSylvan_->TreeView().get(); }

private:
    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<CtlSylvan> oCtlSylvan_;
    vb::Connection resize_, popup_;
};

}  // namespace sylvan
