#pragma once
// What a user sees of the IDE, as text (Windows-1252): the list of its windows, one window (a code
// window with its caret, a designer with its controls, the project window's tree, a tool window's
// document), a module's code with line numbers.
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace vbide {
class IdeSession;
}

namespace host {

// "code window, shown", "tool window, hidden, docked": what the window is and how it stands.
std::string IdeWindowState(const vbide::Window& window);

std::string RenderWindow(vbide::IdeSession& session, const vbide::WindowPtr& window);

// Lines `from`..`to` (0: to the end) as "  12| text"; `caretLine` > 0 is marked with ">".
std::string RenderCode(const vbide::CodeModulePtr& module, long from, long to, long caretLine = 0);

// The project window: each project with its file and components by kind.
std::string RenderProjectTree(const vbide::VBEPtr& vbe);
// One line per file of the open projects and groups that did not load, with the reason ("" for none).
std::string RenderLoadErrors(const vbide::VBEPtr& vbe);

}  // namespace host
