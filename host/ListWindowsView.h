#pragma once
// The workbench and the task list as their user sees and drives them: each window rendered as text
// (its state, the column headers with the sort column marked, one line per row with its colour and
// selection), rows found by key or by what a column shows, clicked, double-clicked and
// right-clicked as a mouse would, and the keyboard focus put in the list.
#include <memory>
#include <string>

#include "host/Console.h"

namespace workbench {
class CWorkbench;
}
namespace agenda {
class CAgenda;
}

namespace host {

// Called by the suite's installer each time it makes the workbench or the task list.
void NoteWorkbench(const std::shared_ptr<workbench::CWorkbench>& workbench);
void NoteAgenda(const std::shared_ptr<agenda::CAgenda>& agenda);

// "tool window, shown, floating" for the workbench's or the task list's caption, whichever host
// the window is in ("" when that component does not exist).
std::string ListWindowState(const std::string& caption);

// "CAPTION  [tool window, shown, floating]", the column headers ("^" after the sort column going
// up, "v" going down), then one line per row: its columns joined by " | ", its colour and
// "{selected}".  The task list's tick column, which shows nothing, is left out.
std::string RenderListWindow(const std::string& name);

// A row by key, or by the text of any column when only one row shows it; else a column header by
// its caption; `item` "--empty" clicks the empty space below the rows.  CommandError when there is
// none.
void ClickListRow(const std::string& name, const std::string& item, ClickKind kind);

// Puts the keyboard focus in the list.
void FocusListWindow(const std::string& name);

}  // namespace host
