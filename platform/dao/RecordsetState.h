#pragma once
// The inside of a Recordset (shared by Database, which opens recordsets, and Recordset itself).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Recordset.h"
#include "platform/dao/TableSchema.h"

namespace dao {

struct Recordset::State {
    enum class At { Record, Bof, Eof, Empty, Nowhere, Deleted };

    std::shared_ptr<Connection> connection;
    long type = 0;
    bool closed = false;

    // Both kinds: the fields, in order.
    std::vector<FieldInfo> fields;

    // Table recordsets.
    TableSchema table;
    int index = -1;  // into table.indexes; -1 = natural order

    // Dynasets: the rows read at open.
    std::vector<std::vector<Value>> rows;

    // Position.  For a table, `row` is the rowid and `current` the record's values as read when
    // the recordset landed on it (kept after Delete, to move on from there); for a dynaset, `row`
    // is the position in `rows`.
    At at = At::Empty;
    std::int64_t row = 0;
    std::vector<Value> current;
    bool noMatch = false;

    long editMode = 0;
    std::vector<Value> pending;
    std::vector<bool> dirty;

    bool hasLastModified = false;
    std::int64_t lastModified = 0;
};

}  // namespace dao
