#pragma once
// Checks the code of one procedure after error handlers and line numbers were inserted, with rules
// written independently of the engine: no label on a continued line or on the first Case after a
// Select Case, no label twice, and a label for every "On Error GoTo" jump.
#include <string>
#include <vector>

namespace scrivener_test {

// `lines`: the procedure's lines from its declaration to its End line.  Returns one text per fault.
std::vector<std::string> CheckProcedure(const std::vector<std::string>& lines);

}  // namespace scrivener_test
