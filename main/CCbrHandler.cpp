/*
 * Finds the IDE's control with id kSelectAllId through its command bars, obtains that control's
 * click events from the IDE and keeps both the event source and the connection.
 * DisconnectFromEvents drops them again, and the click handler leaves both flags as they came.
 */
#include "main/CCbrHandler.h"

#include "globals/CGlobals.h"
#include "main/IdeAccess.h"
#include "platform/vb/Error.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/office/CommandBars.h"
#include "platform/vbide/events/Events.h"

namespace core {

void CCbrHandler::ConnectToEvents() {
    const auto vbe = vb::Need(oG_).VBInstance();
    const auto control = vb::Need(IdeCommandBars(vbe)).FindControl(std::nullopt, kSelectAllId);
    CbrSelectAll = vb::Need(IdeEvents(vbe)).CommandBarEvents(control);
    click_ = CbrSelectAll->Click.Connect([this](office::CommandBarControlPtr c, bool& handled, bool& cancel) {
        CbrSelectAll_Click(c, handled, cancel);
    });
}

void CCbrHandler::DisconnectFromEvents() {
    // The connection is cut before the event source that carries its Click signal is released.
    click_.Disconnect();
    CbrSelectAll.reset();
}

void CCbrHandler::CbrSelectAll_Click(const office::CommandBarControlPtr& /*CommandBarControl*/, bool& /*handled*/,
                                     bool& /*CancelDefault*/) {}

}  // namespace core
