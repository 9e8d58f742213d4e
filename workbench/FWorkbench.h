#pragma once
// The workbench's floating host: the borderless form the workbench puts inside its floating tool
// window.  It holds one workbench control and passes the shortcut commands straight on to it.
#include <memory>
#include <string>

#include "contracts/WorkbenchHost.h"
#include "platform/forms/Form.h"
#include "shared/ToolHost.h"
#include "workbench/CtlWorkbench.h"

namespace workbench {

class FWorkbench : public forms::Form, public contracts::WorkbenchHost, public shared::ToolHost {
public:
    FWorkbench();

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(const std::shared_ptr<globals::CGlobals>& oG) override;
    std::shared_ptr<contracts::CtlWorkbench> WorkbenchControl() const override { return oCtlWorkbench_; }
    std::shared_ptr<CtlWorkbench> Control() const { return oCtlWorkbench_; }
    forms::Control* FocusTarget() const override { return oCtlWorkbench_->ListViewBench().get(); }

    void DeleteShortcut() { oCtlWorkbench_->DeleteShortcut(); }
    void RemoveProjectFromList(const std::string& ProjectName) { oCtlWorkbench_->RemoveProjectFromList(ProjectName); }
    void SelectInExplorer() { oCtlWorkbench_->SelectInExplorer(); }
    void ViewCode() { oCtlWorkbench_->ViewCode(); }
    void ViewObject() { oCtlWorkbench_->ViewObject(); }
    void WrapOpenDocument() { oCtlWorkbench_->WrapOpenDocument(); }
    void WrapRemoveListItem() { oCtlWorkbench_->WrapRemoveListItem(); }

private:
    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<CtlWorkbench> oCtlWorkbench_;
    vb::Connection resize_, popup_;
};

}  // namespace workbench
