#pragma once
// The tool's process-wide folders, kept in one place.
#include <string>

namespace carryover {

// The tool's application folder: the setting "Settings" / "AppPath" when it names a folder, else
// the program's own folder.  The import window sets it when it loads; the folder chooser opens
// there for a path without a drive.  Empty until then.
const std::string& AppPath();
void SetAppPath(const std::string& path);

// The folder of the suite's own code database, for a settings store that names none: the import
// window's folder boxes start there.  The program sets it (the user's data folder, where the add-in
// keeps its database then); empty until it does.
const std::string& SuiteDatabaseFolder();
void SetSuiteDatabaseFolder(const std::string& folder);

}  // namespace carryover
