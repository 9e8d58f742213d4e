#pragma once
// Checks the code of one procedure after error handlers and line numbers were inserted, against the
// same procedure before, with rules written apart from the engine (it shares no recognition code
// with it, so that it can catch what the engine gets wrong):
//   - no label on a line that continues a statement, or on the first Case after a Select Case;
//   - no label twice, unless the procedure had it twice already (numbers in the branches of an #If);
//   - a label for every jump (GoTo, GoSub, Resume, On Error GoTo; a ':' ends the statement);
//   - every Exit statement leaves the kind of procedure it stands in;
//   - the header, and every directive line, exactly as before;
//   - every statement of before still there, whole and in order (none split by an inserted line).
#include <string>
#include <vector>

namespace scrivener_test {

// `before` and `after`: the procedure's lines from its declaration to its End line.  Returns one
// text per fault.
std::vector<std::string> CheckProcedure(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after);

}  // namespace scrivener_test
