#pragma once
// Replacing a name in lines of a code module, for the control rename: a match counts only where a
// name starts (no letter, digit or "_" before it), and with `wholeName` only where that name ends
// too.  So renaming Text1 leaves MyText1_Change and Text10 alone.  Letter case is ignored; each changed line is deleted and inserted again, as the IDE's
// own replace does; the search goes on after the inserted text, so a new name that holds the old
// one is not replaced again.
#include <string>

#include "platform/vbide/Fwd.h"

namespace core {

// Returns the number of replacements.
long ReplaceNameInCode(vbide::CodeModule& codeModule, const std::string& sought, const std::string& replacement,
                       long firstLine, long lastLine, bool wholeName);

}  // namespace core
