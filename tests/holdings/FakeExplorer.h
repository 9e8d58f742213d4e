#pragma once
// An explorer that only has a current host with a tree: enough for the state store, which colours
// the explorer's nodes through oContainer -> SylvanControl -> TreeView.
#include <memory>
#include <string>

#include "contracts/CSylvan.h"
#include "platform/forms/TreeView.h"
#include "tests/support/QuietSylvan.h"

class FakeExplorerControl : public contracts::CtlSylvan {
public:
    std::shared_ptr<forms::TreeView> TreeView() const override { return tree; }
    void ClickedSync() override {}
    std::shared_ptr<forms::TreeView> tree = std::make_shared<forms::TreeView>();
};

class FakeExplorerHost : public contracts::SylvanHost {
public:
    std::shared_ptr<contracts::CtlSylvan> SylvanControl() const override { return control; }
    std::shared_ptr<FakeExplorerControl> control = std::make_shared<FakeExplorerControl>();
};

class FakeExplorer : public test_support::QuietSylvan {
public:
    std::shared_ptr<forms::TreeView> Tree() const { return host ? host->control->tree : nullptr; }
    std::shared_ptr<FakeExplorerHost> host = std::make_shared<FakeExplorerHost>();

    std::shared_ptr<contracts::SylvanHost> oContainer() const override { return host; }
};
