#include "host/SuiteFiles.h"

#include <string>

#include "codedb/CodeDatabaseLayout.h"
#include "holdings/WrittenFiles.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBProjects.h"

namespace host {

void KeepSuiteFiles(vbide::VBProjects& projects) {
    projects.KeepFile("settings", registry::SettingsFilePath(), "Quorvane's settings file");
    projects.KeepBesideProjects([](const std::string& project) { return holdings::WrittenFiles::CompanionFileOf(project); },
                                "Quorvane's companion file");
    // The database the code assistant will open, as it finds it: the folder stored in the
    // settings, else Quorvane's own folder.  The assistant names it again when it opens one.
    std::string folder;
    try {
        folder = registry::GetSetting("Quorvane", "Assistants", "CodeDbPath", "");
    } catch (const vb::Error&) {
        // An unreadable settings file is told where the suite reads it; the own folder's copy
        // then stands.
    }
    if (folder.empty()) folder = fso::AppPath();
    if (!folder.empty()) projects.KeepFile("code database", fso::JoinPath(folder, codedb::kFileName), "Quorvane's code database");
}

}  // namespace host
