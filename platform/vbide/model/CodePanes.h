#pragma once
// `VBE.CodePanes`: the code panes whose code windows are open, in the order they were opened.
// Items are 1-based; a bad index raises error 9.  Current is VBE.ActiveCodePane.
#include <memory>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSession;

class CodePanes {
public:
    using const_iterator = std::vector<CodePanePtr>::const_iterator;

    explicit CodePanes(std::weak_ptr<IdeSession> session);

    long Count() const { return static_cast<long>(items_.size()); }
    CodePanePtr Item(long index) const;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    CodePanePtr Current() const;
    void Current(const CodePanePtr& pane);

    // --- For the IDE ---
    void Opened(const CodePanePtr& pane);
    void Closed(const CodePane& pane);

private:
    std::weak_ptr<IdeSession> session_;
    std::vector<CodePanePtr> items_;
};

}  // namespace vbide
