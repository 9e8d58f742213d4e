#pragma once
// What a user does in a modal dialog, written as steps separated by ";":
//   set CONTROL VALUE | click CONTROL [ITEM] | dblclick CONTROL [ITEM] | rightclick CONTROL [ITEM]
//   key KEY... | type TEXT | close | show
// `close` is the title bar's close box; `show` prints the dialog.
#include <ostream>
#include <string>
#include <vector>

#include "platform/console/CommandLine.h"

namespace forms {
class Form;
}

namespace console {

class DialogScript {
public:
    // Throws CommandError for an unknown step or one without its arguments.
    static DialogScript Parse(const std::vector<Word>& words);

    bool Empty() const { return steps_.empty(); }
    // Runs the steps on the open dialog.  Throws CommandError, naming the steps not run, when the
    // dialog closes before the last step.
    void Run(forms::Form& form, std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> steps_;
};

// A dialog is open while it is loaded and shown: the steps and the answers both wait for that.
bool IsOpen(const forms::Form& form);

}  // namespace console
