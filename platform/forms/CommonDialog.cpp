#include "platform/forms/CommonDialog.h"

#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"

namespace forms {

void CommonDialog::ShowFile(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.dialogTitle = dialogTitle_;
    request.fileName = fileName_;
    request.filter = filter_;
    request.defaultExt = defaultExt_;
    request.initDir = initDir_;
    request.flags = flags_;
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
    fileName_ = chosen;
    fileTitle_ = name == std::string::npos ? chosen : chosen.substr(name + 1);
}

void CommonDialog::ShowHelp() {
    if (helpFile_.empty()) throw vb::Error(32751, "No help file specified");
    CurrentInteraction().ShowHelp(HelpRequest{helpFile_, helpContext_, helpCommand_, helpKey_});
}

}  // namespace forms
