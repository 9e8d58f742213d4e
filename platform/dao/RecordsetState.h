#pragma once
// The inside of a Recordset (shared by Database, which opens recordsets, and Recordset itself).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"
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

    // Dynasets: the rows read at open, `fields.size()` values each, kept in blocks of a fixed
    // number of rows.  A vector per row cost an allocation per row, and one growing array moved
    // every value read so far at each doubling: a large dynaset took many times its query's time.
    struct Rows {
        static constexpr std::size_t kBlockRows = 1024;
        std::size_t width = 0;
        std::size_t count = 0;
        std::vector<std::vector<Value>> blocks;

        // The block the next row goes into (a new one when the last is full).
        std::vector<Value>& NextRow() {
            if (count % kBlockRows == 0) {
                blocks.emplace_back();
                blocks.back().reserve(kBlockRows * width);
            }
            ++count;
            return blocks.back();
        }
        const Value& At(std::size_t row, std::size_t column) const {
            return blocks[row / kBlockRows][(row % kBlockRows) * width + column];
        }
    };
    Rows rows;
    std::size_t RowCount() const { return rows.count; }

    // Forward-only recordsets: the query, standing on the current row, until EOF or Close (after
    // the connection, so it is finalized first).  Fields are read from it when asked for.
    std::unique_ptr<Statement> cursor;

    // Position.  For a table, `row` is the rowid and `current` the record's values as read when
    // the recordset landed on it (kept after Delete, to move on from there); for a dynaset, `row`
    // is the position in `rows`; for a forward-only recordset, the number of rows passed.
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
