#pragma once
// Files made by earlier versions named the suite's own collation in their text columns, which no
// other SQLite program knows: those fail every ORDER BY or WHERE on such a column.  Opening one for
// writing rewrites its tables once with SQLite's NOCASE in its place, after a byte copy of the
// whole original file ("<file>.bak", or .bak2, .bak3, ... when that name is taken; rows still in a
// write-ahead log are moved into the file first), and then compacts the file.
#include <string>

namespace dao {
class Connection;
}

namespace dao::detail {

// Does nothing for a file that needs no upgrade, or one that cannot be upgraded now (read-only,
// busy with another program, no room for the copy or the rewrite): the layer reads those as they
// are, and the next opening tries again.  Other failures raise, with the file left as it was.
void UpgradeTextCollation(Connection& connection);

}  // namespace dao::detail
