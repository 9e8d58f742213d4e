#include "main/IdeAccess.h"

#include "main/Required.h"
#include "platform/vbide/model/VBE.h"

namespace core {

std::shared_ptr<vbide::Events> IdeEvents(const vbide::VBEPtr& vbe) { return Required(vbe).Events(); }
office::CommandBarsPtr IdeCommandBars(const vbide::VBEPtr& vbe) { return Required(vbe).CommandBars(); }
vbide::WindowsPtr IdeWindows(const vbide::VBEPtr& vbe) { return Required(vbe).Windows(); }
vbide::WindowPtr IdeMainWindow(const vbide::VBEPtr& vbe) { return Required(vbe).MainWindow(); }
vbide::CodePanePtr IdeActiveCodePane(const vbide::VBEPtr& vbe) { return Required(vbe).ActiveCodePane(); }
long IdeDisplayModel(const vbide::VBEPtr& vbe) { return Required(vbe).DisplayModel(); }

}  // namespace core
