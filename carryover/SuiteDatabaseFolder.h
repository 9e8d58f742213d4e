#pragma once
// The folder of the suite's own code database, for a settings store that names none: the import
// window's folder boxes start there.  The program sets it (the user's data folder, where the add-in
// keeps its database then); empty until it does.
#include <string>

namespace carryover {

const std::string& SuiteDatabaseFolder();
void SetSuiteDatabaseFolder(const std::string& folder);

}  // namespace carryover
