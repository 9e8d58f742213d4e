#pragma once
// The import without its window, for scripts and CI: the source, the target and the answer to
// every overwrite question come from the command line.  It prints each row it touched and a line
// per pass; a failing step ends the import (the pass under way is rolled back).  Returns the exit
// status: 0 done, 1 the import failed, 2 the folders do not make an import.
#include <ostream>

#include "carryover/CarryoverOptions.h"

namespace carryover {

int RunCommandLineImport(const CarryoverOptions& options, std::ostream& out, std::ostream& err);

}  // namespace carryover
