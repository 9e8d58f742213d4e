#pragma once
// The design of a table, for creating one (what an installer ships).  The running suite never
// creates tables; it opens the ones a database file already holds.
#include <string>
#include <vector>

namespace dao {

// Field types (DataTypeEnum).
inline constexpr long dbBoolean = 1;  // Yes/No
inline constexpr long dbByte = 2;     // 0 to 255
inline constexpr long dbInteger = 3;  // 16-bit
inline constexpr long dbLong = 4;     // 32-bit
inline constexpr long dbDouble = 7;
inline constexpr long dbDate = 8;   // OLE date
inline constexpr long dbText = 10;  // at most Size characters (1 to 255)
inline constexpr long dbMemo = 12;  // text of any length

struct FieldDef {
    std::string name;
    long type = dbText;
    long size = 0;  // dbText: the width (0 means 50); ignored otherwise
    bool required = false;
    bool autoIncrement = false;  // a counter: dbLong numbered by the database, never reused
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;  // in key order
    bool unique = false;
    bool primary = false;  // implies unique
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;  // in the table's field order
    std::vector<IndexDef> indexes;
};

}  // namespace dao
