#pragma once
// Files made by earlier versions named the suite's own collation in their text columns, which no
// other SQLite program knows: those fail every ORDER BY or WHERE on such a column.  Opening one
// rewrites its tables once with SQLite's NOCASE in its place, after a byte copy of the original
// file ("<file>.bak", or .bak2, .bak3, ... when that name is taken).
#include <string>

namespace dao {
class Connection;
}

namespace dao::detail {

// Does nothing for a file that needs no upgrade, or one that cannot be written now (read-only, or
// locked by another program): the layer reads those as they are, and the next opening tries
// again.  Other failures raise, with the file left as it was.
void UpgradeTextCollation(Connection& connection);

// The name the copy of the original goes under: the first of <file>.bak, .bak2, ... that is free.
std::string UpgradeBackupName(const std::string& path);

}  // namespace dao::detail
