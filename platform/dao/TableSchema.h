#pragma once
// The fields and indexes of one table, read from the file when a recordset opens.
//
// An index is kept as a SQLite index named "<table>.<index>", so that two tables may each have
// an index of the same name ("Key"), as Jet allows.
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/FieldInfo.h"

namespace dao {

class Connection;

struct IndexInfo {
    std::string name;         // the DAO name (Windows-1252)
    std::vector<int> fields;  // ordinals into TableSchema::fields, in key order
    bool unique = false;
};

struct TableSchema {
    std::string name;  // as stored (Windows-1252)
    std::vector<FieldInfo> fields;
    std::vector<IndexInfo> indexes;

    // The table of that name (without letter case), or nothing.
    static std::optional<TableSchema> Load(Connection& connection, const std::string& name);

    // Ordinal of a field / index by name without letter case; -1 when there is none.
    int FieldOrdinal(const std::string& field) const;
    int IndexOrdinal(const std::string& index) const;

    // The SQLite index name for an index of this table.
    static std::string StoredIndexName(const std::string& table, const std::string& index);
};

// Jet names compare without letter case (Windows-1252 letters included).
bool SameName(const std::string& a, const std::string& b);

}  // namespace dao
