#pragma once
// A code database exactly as the suite made it before its text columns named SQLite's own NOCASE:
// the same statements, the suite's own collation in the columns, rows stored in its order.
#include <string>

namespace test_support {

// The suite's text order under the name the earlier files use, for a connection of the test's own.
int EarlierSchemaOrder(void*, int la, const void* a, int lb, const void* b);

// Makes folder/Ziruduzoda.dov with two categories, four pieces (names whose order differs between
// SQLite's NOCASE and the suite's: "_" and "é"; a deleted one above them), macros 2 and 65 and
// buffer 0; returns its path.  Throws std::runtime_error when a statement fails.
std::string MakeEarlierCodeDb(const std::string& folder);

}  // namespace test_support
