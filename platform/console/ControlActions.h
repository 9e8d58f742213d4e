#pragma once
// What a user does to the controls of a window (a tool window's document, a dialog): find one by
// "Name" or "Name(Index)" ("Owner.Name" inside a user control), set its value as a user would leave
// it, and click, double-click or right-click it or one of its items (a tree node by text or path,
// a list row, a list box or combo box entry, a toolbar button by key, caption or tool tip).  Clicks
// go to the control's window as mouse messages, so hooks see them.
#include <string>

#include "platform/forms/ControlHost.h"

namespace console {

enum class ClickKind { Click, DoubleClick, RightClick };

// Throws CommandError naming the window when there is no such control.
forms::Control& FindControl(forms::ControlHost& host, const std::string& target, const std::string& windowName);

// A text box's text, a check box's "0"/"1"/"2" (or on/off), an option button's on/off, a combo
// box's text (its item when the list has it), a list box's item, a folder list's folder, a drive
// list's drive.  CommandError for other controls.
void SetControlValue(forms::Control& control, const std::string& value);

// A click in the middle of a window of its own (a code window, a designer): the mouse messages go
// to the window, where the IDE and the hooks on it see them.
void ClickWindow(win::HWND window, ClickKind kind);

// `item` "" clicks the control itself.  CommandError when the control is disabled or hidden, or the
// item is not there or not shown.
void ClickControl(forms::Control& control, const std::string& item, ClickKind kind);

}  // namespace console
