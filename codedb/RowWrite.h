#pragma once
// One path for every write of a row of the code database by a window or a tool: the writer says
// what it read of the row (its fields as it showed them, or that there was none) and, where the row
// belongs to another, which parent must still be there; the row is then compared with the file in
// the same short transaction that writes it.  Whatever another program did since the writer read
// the row comes back to the writer instead of being overwritten, recreated from stale fields, or
// stored under a parent that is gone: the writer asks its user (changed), says why (deleted, parent
// deleted), and tries again with what the file holds now, or leaves it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/Value.h"

namespace dao {
class Database;
}

namespace codedb {

// A row by its key: a table and the field and value that find it, and the further fields and values
// of a key of several fields (a piece by its folder and name).
struct RowKey {
    RowKey() = default;
    RowKey(std::string table, std::string field, dao::Value value,
           std::vector<std::pair<std::string, dao::Value>> alsoBy = {})
        : table(std::move(table)), field(std::move(field)), value(std::move(value)), alsoBy(std::move(alsoBy)) {}

    std::string table;
    std::string field;
    dao::Value value;
    std::vector<std::pair<std::string, dao::Value>> alsoBy;
};

// What a writer read of a row: whether it was there and the fields it compares.
struct RowRead {
    bool present = false;
    std::vector<std::pair<std::string, dao::Value>> fields;

    // The value read of a field (Null when not read).
    dao::Value Field(const std::string& name) const;
};

enum class RowFound {
    AsRead,         // the row is as the writer read it: written
    Changed,        // another program stored other fields, or a row where there was none
    Deleted,        // another program deleted the row the writer read
    ParentDeleted,  // the parent the row belongs to is gone
};

struct RowOutcome {
    RowFound found = RowFound::AsRead;
    // The row as the file holds it now (its compared fields), for the question and the next try.
    RowRead now;
};

// Reads the fields of the row as the file holds them now.
RowRead ReadRow(dao::Database& db, const RowKey& key, const std::vector<std::string>& fields);

// In one short transaction: the parent, when there is one, must be there; the row must be as `read`
// says (present with those fields, or absent).  Only then `write` runs and the transaction is
// committed; otherwise nothing is written and the outcome says what was found.  A `key` without a
// table stands for a row that does not exist yet (a new one numbered by the file): only the parent
// is compared.  A failing read or write rolls back and raises.  A writer that already holds a
// transaction (an import stores a whole pass in one) has the row compared and written inside it:
// nothing is begun, committed or rolled back here, and the writer's own rollback undoes a failure.
RowOutcome WriteRow(dao::Database& db, const RowKey& key, const RowRead& read, const std::optional<RowKey>& parent,
                    const std::function<void()>& write);

}  // namespace codedb
