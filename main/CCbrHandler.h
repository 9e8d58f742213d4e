#pragma once
// A sink on the IDE's built-in command 756.  Its click passes through unchanged, so the IDE still
// carries out its own command.
#include <memory>

#include "platform/office/Fwd.h"
#include "platform/vb/Event.h"

namespace globals {
class CGlobals;
}

namespace core {

class CCbrHandler {
public:
    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    void ConnectToEvents();
    void DisconnectFromEvents();

    void CbrSelectAll_Click(const office::CommandBarControlPtr& CommandBarControl, bool& handled,
                            bool& CancelDefault);

    static constexpr long kSelectAllId = 756;

private:
    std::shared_ptr<globals::CGlobals> oG_;
    office::CommandBarEventsPtr CbrSelectAll;
    vb::Connection click_;
};

}  // namespace core
