#pragma once
// The tool's application folder: the setting "Settings" / "AppPath" when it names a folder, else
// the program's own folder.  The import window sets it when it loads; the folder chooser opens
// there for a path without a drive.  Empty until then.
#include <string>

namespace carryover {

const std::string& AppPath();
void SetAppPath(const std::string& path);

}  // namespace carryover
