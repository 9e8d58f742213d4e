#include "platform/forms/CommonDialog.h"

#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"

namespace forms {

namespace {

// The chosen name as the file system knows it: the IDE's paths use backslashes.
std::string NativeName(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

}  // namespace

void CommonDialog::ShowFile(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.dialogTitle = dialogTitle_;
    request.fileName = fileName_;
    request.filter = filter_;
    request.defaultExt = defaultExt_;
    request.initDir = initDir_;
    request.flags = flags_;
    for (;;) {
        std::string chosen;
        if (!CurrentInteraction().FileDialog(request, chosen)) {
            if (cancelError_) throw vb::Error(cdlCancel, "Cancel was selected.");
            return;
        }
        const std::size_t name = chosen.find_last_of("\\/");
        const std::string title = name == std::string::npos ? chosen : chosen.substr(name + 1);
        if (!defaultExt_.empty() && !title.empty() && title.find('.') == std::string::npos) {
            chosen += "." + defaultExt_;
        }
        // A name in a folder that is not there is refused and asked again, as the system's dialog
        // does: the caller would only fail to write it, later and less clearly.
        if ((flags_ & cdlOFNPathMustExist) != 0 && name != std::string::npos &&
            !fso::FolderExists(NativeName(name == 0 ? chosen.substr(0, 1) : chosen.substr(0, name)))) {
            MsgBox(chosen + "\r\nPath does not exist.\r\nPlease verify the correct path was given.",
                   vbOKOnly + vbExclamation, dialogTitle_);
            request.fileName = chosen;
            continue;
        }
        // With the overwrite prompt an existing file is replaced only on Yes; No goes back to the
        // dialog, as the system's dialog does.
        if (save && (flags_ & cdlOFNOverwritePrompt) != 0 && fso::FileExists(NativeName(chosen))) {
            const long answer = MsgBox(chosen + " already exists.\r\nDo you want to replace it?",
                                       vbYesNo + vbExclamation + vbDefaultButton2, dialogTitle_);
            if (answer != vbYes) {
                request.fileName = chosen;
                continue;
            }
        }
        fileName_ = chosen;
        fileTitle_ = name == std::string::npos ? chosen : chosen.substr(name + 1);
        return;
    }
}

void CommonDialog::ShowHelp() {
    if (helpFile_.empty()) throw vb::Error(32751, "No help file specified");
    CurrentInteraction().ShowHelp(HelpRequest{helpFile_, helpContext_, helpCommand_, helpKey_});
}

}  // namespace forms
