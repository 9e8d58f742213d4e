#pragma once
// Command bars as text, for tests and the host: what a user sees of a bar, and the names by which
// a user picks its entries.
#include <string>

#include "platform/office/Fwd.h"

namespace office {

// The caption as shown: each "&" that marks an access key dropped, "&&" shown as "&".
std::string WithoutAccessKey(const std::string& caption);

// How a user names a control: its caption as shown, or its tooltip when it has no caption.
std::string EntryLabel(const CommandBarControl& control);

// A header line "Name (kind[, row N][, hidden])" and one line per control, indented two spaces per
// pop-up level:
//   label  [shortcut text]  {face N | picture NAME}  (down|mixed) (disabled)
// a pop-up's label ends in " >" and its controls follow indented; a combo box shows
// "label [text] = item1 | item2"; a line "----" stands before a control that begins a group after
// another shown control.  Hidden controls are left out unless `includeHidden`, then marked (hidden).
// The face or picture a button draws is shown only with `detail`: a person reading the menu sees
// the captions, a test may want the faces.
std::string RenderBar(const CommandBar& bar, bool includeHidden = false, bool detail = true);

}  // namespace office
