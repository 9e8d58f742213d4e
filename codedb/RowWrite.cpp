/*
 * Reads one row of the code database and writes it only when it is unchanged. SelectRow builds a
 * SELECT with bound values from a RowKey, and ReadRow uses it to learn whether the row is there
 * and what its named fields hold. WriteRow works inside its own transaction unless one is already
 * open. It checks the parent, compares the row as it is now with the writer's RowRead through
 * SameFields, and runs the writer's callback only when nothing differs.
 */
#include "codedb/RowWrite.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"

namespace codedb {

dao::Value RowRead::Field(const std::string& name) const {
    for (const auto& [field, value] : fields)
        if (field == name) return value;
    return dao::Value();
}

namespace {

// The layout's own table and field names only: values are always bound.
std::shared_ptr<dao::Recordset> SelectRow(dao::Database& db, const RowKey& key, const std::vector<std::string>& fields) {
    std::string columns;
    for (const auto& f : fields) columns += (columns.empty() ? "" : ", ") + f;
    // With no fields asked for, only the key field is selected, because all that is wanted is
    // whether a row exists, as for a parent.
    if (columns.empty()) columns = key.field;
    std::string where = key.field + " = ?";
    std::vector<dao::Value> values{key.value};
    for (const auto& [field, value] : key.alsoBy) {
        where += " AND " + field + " = ?";
        values.push_back(value);
    }
    return db.OpenRecordset("SELECT " + columns + " FROM " + key.table + " WHERE " + where, dao::dbOpenDynaset,
                            values);
}

bool SameFields(const RowRead& a, const RowRead& b) {
    // Presence must match first. Then only a's fields are compared, each against b's value of that
    // field, which is Null when b did not read it.
    if (a.present != b.present) return false;
    for (const auto& [field, value] : a.fields)
        if (!(b.Field(field) == value)) return false;
    return true;
}

}  // namespace

RowRead ReadRow(dao::Database& db, const RowKey& key, const std::vector<std::string>& fields) {
    RowRead row;
    const auto rs = SelectRow(db, key, fields);
    row.present = !rs->Eof();
    if (row.present)
        for (const auto& f : fields) row.fields.emplace_back(f, rs->Fields(f).Value());
    rs->Close();
    return row;
}

RowOutcome WriteRow(dao::Database& db, const RowKey& key, const RowRead& read, const std::optional<RowKey>& parent,
                    const std::function<void()>& write) {
    std::vector<std::string> names;
    // The fields read back are exactly those the writer read, so the two RowReads can be compared
    // field by field.
    for (const auto& field : read.fields) names.push_back(field.first);
    RowOutcome outcome;
    // A transaction is begun only when the caller has none, and only then are the commit and
    // rollback here its own.
    const bool own = !db.InTransaction();
    if (own) db.BeginTrans();
    try {
        if (parent && !ReadRow(db, *parent, {}).present) {
            outcome.found = RowFound::ParentDeleted;
        } else if (!key.table.empty()) {
            outcome.now = ReadRow(db, key, names);
            // A row read as present and now gone is Deleted. Any other difference, including a row
            // now present that was read as absent, is Changed.
            if (read.present && !outcome.now.present)
                outcome.found = RowFound::Deleted;
            else if (!SameFields(read, outcome.now))
                outcome.found = RowFound::Changed;
        }
        if (outcome.found != RowFound::AsRead) {
            if (own) db.Rollback();
            return outcome;
        }
        write();
        if (own) db.CommitTrans();
    } catch (...) {
        if (own)
            vb::ResumeNext([&] {
                if (db.InTransaction()) db.Rollback();
            });
        throw;
    }
    return outcome;
}

}  // namespace codedb
