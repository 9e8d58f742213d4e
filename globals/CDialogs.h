#pragma once
// The small dialogs of the shared library.  Each goes through the installed forms::Interaction, so
// the user at the terminal, a script or a test answers it.
#include <string>

namespace globals {

class CDialogs {
public:
    // Returns when the About box is closed.
    static void ShowAbout();
    // Asks for the folder holding "Ziruduzoda.dov", starting at `sFolder`; the folder without a
    // trailing separator, or "" when the user gives none.
    static std::string LocateCodeDatabase(const std::string& sFolder);
    // The chosen folder without a trailing separator, "" when cancelled.
    static std::string BrowseForFolder(const std::string& sStartFolder);
    // True when the automatic save may go ahead.
    static bool ConfirmAutoSave();
    // True when a control's references in code may take its new name.
    static bool ConfirmRename(const std::string& sOldName, const std::string& sNewName);
};

}  // namespace globals
