#pragma once
// Where the user's code database lives on this desktop: $XDG_DATA_HOME/quorvane/Ziruduzoda.dov
// (~/.local/share/quorvane when XDG_DATA_HOME is unset).  It is copied from the empty database
// shipped beside the programs, which nobody writes into, only when a program is about to use it:
// the suite when no other folder is stored, the import tool when it imports into the suite's own
// database.  Without a shipped one (the program moved away from it) an empty one is made.
#include <string>

namespace codedb {

// The folder of the user's own code database ("" when neither XDG_DATA_HOME nor HOME says).
std::string UserCodeDatabaseFolder();

// Makes sure UserCodeDatabaseFolder()/Ziruduzoda.dov exists, from `shippedFolder`'s copy when it
// has one, and returns the folder; "" with `problem` saying what failed and what the user can do.
std::string PrepareUserCodeDatabase(const std::string& shippedFolder, std::string& problem);

}  // namespace codedb
