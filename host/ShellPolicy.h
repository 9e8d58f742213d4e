#pragma once
// What the host does with a ShellExecute of the suite.  It never runs a program: it opens only an
// existing regular document that is neither marked executable nor of a program or script type,
// with the desktop's viewer (xdg-open) when the host may launch one, and otherwise only says what
// would open.  Scripts never launch anything, so a script cannot make the host execute commands.
#include <ostream>
#include <string>

#include "platform/forms/Interaction.h"

namespace host {

class ShellPolicy {
public:
    // `mayLaunchViewer`: the interactive host opens documents for its user; a script only prints.
    explicit ShellPolicy(bool mayLaunchViewer) : mayLaunchViewer_(mayLaunchViewer) {}

    // Returns 42 (success) when the document was opened or would be; else an error below 32.
    win::HINSTANCE Execute(const forms::ShellExecuteRequest& request, std::ostream& out) const;

    // Why a file may not be opened ("" when it may): missing, not a regular file, a program or script.
    static std::string Refusal(const std::string& nativePath);

private:
    bool mayLaunchViewer_;
};

}  // namespace host
