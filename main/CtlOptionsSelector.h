#pragma once
// The tree of option pages on the left of the options dialog: four groups, always open, with their
// pages.  A click on a node tells the host which page to show and the title to give it; the host
// knows the pages, the tree only their numbers.
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/vb/Event.h"

namespace forms {
class Node;
class TreeView;
}  // namespace forms

namespace core {

class CtlOptionsSelector : public forms::UserControl {
public:
    CtlOptionsSelector();

    // A page number 0 to 8, or -1 for a group; the caption is the page title.
    vb::Event<short&, std::string&> SelectionMade;

    std::shared_ptr<forms::TreeView> TreeView1;

private:
    void TreeView1_NodeClick(const std::shared_ptr<forms::Node>& Node);
    void TreeView1_Collapse(const std::shared_ptr<forms::Node>& Node);
    void UserControl_Resize();

    vb::Connection nodeClick_, collapse_, resize_;
};

}  // namespace core
