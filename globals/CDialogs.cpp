/*
 * Small modal dialogs, asked through forms::MsgBox or the current forms::Interaction's FileDialog,
 * each returning a yes/no or a folder path. Both folder pickers pass the answer through
 * WithoutTrailingSeparator, and LocateCodeDatabase first cuts the file name off with FolderOf, so
 * callers get a folder with no trailing slash or backslash, or "" when the dialog is refused or
 * answers with nothing.
 */
#include "globals/CDialogs.h"

#include "platform/forms/Interaction.h"

namespace globals {

namespace {

constexpr const char* kTitle = "Quorvane";
constexpr const char* kCodeDatabase = "Ziruduzoda.dov";

// Keeps a one-character path, so "/" stays "/", while "C:\dir\\" loses both trailing backslashes
// and becomes "C:\dir".
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

// "C:\db\Ziruduzoda.dov" gives "C:\db"; "/x.dov" has its separator at 0 and keeps "/"; a name with
// no separator gives "".
std::string FolderOf(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    if (at == std::string::npos) return "";
    return WithoutTrailingSeparator(path.substr(0, at == 0 ? 1 : at));
}

}  // namespace

void CDialogs::ShowAbout() {
    forms::MsgBox("Quorvane 3.0\r\nAdd-ins for the Visual Basic IDE: project explorer, workbench, task list, "
                  "code database and code automation.",
                  forms::vbOKOnly | forms::vbInformation, "About Quorvane");
}

std::string CDialogs::LocateCodeDatabase(const std::string& sFolder) {
    forms::FileDialogRequest request;
    request.dialogTitle = "Locate the Code Database";
    request.fileName = kCodeDatabase;
    request.filter = "Code Database (Ziruduzoda.dov)|Ziruduzoda.dov";
    request.initDir = sFolder;
    request.flags = 0x1000 | 0x4;  // the file must exist; no read-only box
    std::string chosen;
    // A refused dialog and an empty answer both return "".
    if (!forms::CurrentInteraction().FileDialog(request, chosen) || chosen.empty()) return "";
    return FolderOf(chosen);
}

std::string CDialogs::BrowseForFolder(const std::string& sStartFolder) {
    forms::FileDialogRequest request;
    request.dialogTitle = "Browse for Folder";
    request.initDir = sStartFolder;
    std::string chosen;
    if (!forms::CurrentInteraction().FileDialog(request, chosen) || chosen.empty()) return "";
    return WithoutTrailingSeparator(chosen);
}

bool CDialogs::ConfirmAutoSave() {
    return forms::MsgBox("Save the active project now?", forms::vbYesNo | forms::vbQuestion, kTitle) == forms::vbYes;
}

bool CDialogs::ConfirmRename(const std::string& sOldName, const std::string& sNewName) {
    return forms::MsgBox("Replace \"" + sOldName + "\" with \"" + sNewName + "\" in the code?",
                         forms::vbYesNo | forms::vbQuestion, kTitle) == forms::vbYes;
}

}  // namespace globals
