#pragma once
// The workbench's docked host: the user document the IDE makes inside the workbench's tool window
// (ProgID "Quorvane30WB.Workbench").  It holds one workbench control at its top left corner.
#include <memory>

#include "contracts/WorkbenchHost.h"
#include "platform/forms/UserDocument.h"
#include "shared/ToolHost.h"
#include "workbench/CtlWorkbench.h"

namespace workbench {

inline constexpr const char* kWorkbenchDocumentProgId = "Quorvane30WB.Workbench";

class Workbench : public forms::UserDocument, public contracts::WorkbenchHost, public shared::ToolHost {
public:
    Workbench();

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(const std::shared_ptr<globals::CGlobals>& oG) override;
    std::shared_ptr<contracts::CtlWorkbench> WorkbenchControl() const override { return oCtlWorkbench_; }
    std::shared_ptr<CtlWorkbench> Control() const { return oCtlWorkbench_; }
    forms::Control* FocusTarget() const override { return oCtlWorkbench_->ListViewBench().get(); }

private:
    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<CtlWorkbench> oCtlWorkbench_;
    vb::Connection resize_, popup_;
};

// What both workbench hosts do when their control asks for the pop-up menu.
void AskWorkbenchForPopup(const std::shared_ptr<globals::CGlobals>& oG);

}  // namespace workbench
