#pragma once
// A user's IDE with the whole suite connected as the IDE connects it at start-up (the explorer and
// the state store real), on an empty desktop with a virtual clock, a scripted user and a settings
// file of the test's own.  Helpers read the explorer's tree as the user sees it.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "globals/CGlobals.h"
#include "main/ComponentRegistry.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/model/AddIn.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/win/Desktop.h"
#include "sylvan/CSylvan.h"
#include "sylvan/CtlSylvan.h"
#include "sylvan/NodeImages.h"
#include "tests/support/SuiteSandbox.h"

namespace sylvan_test {

class ExplorerTest : public test_support::SuiteSandbox {
protected:
    ExplorerTest();
    ~ExplorerTest() override;

    // Starts the IDE on `vbe` with the suite and connects it as at start-up.
    vbide::IdeSession& Connect(vbide::VBEPtr vbe, long displayModel = vbide::vbext_dm_MDI);
    void Disconnect();

    vbide::IdeSession& ide() { return *session_; }
    const vbide::VBEPtr& vbe() const { return vbe_; }
    sylvan::CSylvan& explorer();
    globals::CGlobals& oG() { return *explorer().oG(); }
    sylvan::CtlSylvan& control() { return *explorer().Control(); }
    forms::TreeView& tree() { return *control().TreeView(); }
    forms::NodePtr node(const std::string& key) { return tree().Nodes().TryItem(key); }

    // The shown rows of the tree, one per line, indented two blanks a level: "+ " collapsed with
    // children, "- " expanded, "  " none; then the text, and " {selected}" etc. as the tree shows them.
    std::string Shown();
    // Every node (shown or not) as "key|text|image key", in tree order.
    std::string Keys();
    // Fills and expands every node, as a user who opens every branch.
    void ExpandAll();
    // A user's left click on a node (the pointer moves there first).
    void ClickNode(const std::string& key, int button = 1);
    void DoubleClickNode(const std::string& key);

    void SaveSetting(const std::string& section, const std::string& key, const std::string& value);
    std::string Setting(const std::string& section, const std::string& key);
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void WriteFile(const std::string& name, const std::string& content) const;

private:
    std::weak_ptr<sylvan::CSylvan> explorer_;
};

}  // namespace sylvan_test
