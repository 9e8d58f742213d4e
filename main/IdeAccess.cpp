/*
 * Thin accessors over the IDE's root object. Each checks the root through vb::Need, then returns
 * the one part it asks for, passing on whatever the root hands back, empty pointers included.
 */
#include "main/IdeAccess.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/VBE.h"

namespace core {

std::shared_ptr<vbide::Events> IdeEvents(const vbide::VBEPtr& vbe) { return vb::Need(vbe).Events(); }
office::CommandBarsPtr IdeCommandBars(const vbide::VBEPtr& vbe) { return vb::Need(vbe).CommandBars(); }
vbide::WindowsPtr IdeWindows(const vbide::VBEPtr& vbe) { return vb::Need(vbe).Windows(); }
vbide::WindowPtr IdeMainWindow(const vbide::VBEPtr& vbe) { return vb::Need(vbe).MainWindow(); }
vbide::CodePanePtr IdeActiveCodePane(const vbide::VBEPtr& vbe) { return vb::Need(vbe).ActiveCodePane(); }
long IdeDisplayModel(const vbide::VBEPtr& vbe) { return vb::Need(vbe).DisplayModel(); }

}  // namespace core
