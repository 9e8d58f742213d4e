#pragma once
// Where the user's code database lives on this desktop: $XDG_DATA_HOME/quorvane/Ziruduzoda.dov
// (~/.local/share/quorvane when XDG_DATA_HOME is unset).  On first use it is copied from the empty
// database shipped beside the program, which nobody writes into: the suite keeps its rows in the
// user's copy.  Without a shipped one (the program moved away from it) an empty one is made.
#include <string>

namespace host {

class UserCodeDatabase {
public:
    // The folder of the user's own data ("" when neither XDG_DATA_HOME nor HOME says).
    static std::string Folder();

    // Makes sure Folder()/Ziruduzoda.dov exists, from `shippedFolder`'s copy when it has one, and
    // returns the folder.  Throws CommandError saying what failed and what the user can do.
    static std::string Prepare(const std::string& shippedFolder);
};

}  // namespace host
