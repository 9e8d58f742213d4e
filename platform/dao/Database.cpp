/*
 * Database wraps a shared Connection and turns DAO-style calls into SQLite statements. Execute and
 * CreateTable each run inside a write transaction taken at once, and roll it back on any
 * exception. OpenRecordset chooses between a table recordset, a dynaset read whole into memory and
 * a forward-only cursor that keeps its statement. Transaction state is read from SQLite's
 * autocommit flag, so BeginTrans, CommitTrans and Rollback keep no state of their own.
 */
#include "platform/dao/Database.h"

#include <sqlite3.h>

#include "platform/dao/Connection.h"
#include "platform/dao/Errors.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/RecordsetState.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Win1252.h"

namespace dao {

Database::Database(std::shared_ptr<Connection> connection) : connection_(std::move(connection)) {}

Database::~Database() = default;

const std::string& Database::Name() const {
    return connection_->Path();
}

bool Database::Updatable() const {
    return connection_->Updatable();
}

bool Database::Replaced() const {
    return connection_->Replaced();
}

bool Database::IsOpen() const {
    return connection_->IsOpen();
}

void Database::Close() {
    connection_->Close();
}

long Database::RecordsAffected() const {
    return recordsAffected_;
}

void Database::Execute(const std::string& sql, long options) {
    Execute(sql, {}, options);
}

void Database::Execute(const std::string& sql, const std::vector<Value>& params, long /*options*/) {
    Connection& c = *connection_;
    // Called only for its check: a closed connection raises here before any SQL is looked at.
    c.Handle();
    if (detail::IsSelect(sql)) Raise(kErrDaoSelectNotExecutable);
    // One transaction, taken for writing at once, so the statement is all or nothing and a
    // concurrent writer is waited for rather than met half-way.  Inside the caller's transaction
    // a savepoint gives the statement the same all-or-nothing without ending it.
    const bool nested = InTransaction();
    c.Exec(nested ? "SAVEPOINT qv_execute" : "BEGIN IMMEDIATE");
    try {
        Statement st(c, detail::Win1252ToUtf8(detail::TranslateJetSql(sql)));
        // A statement that returns columns and writes nothing (a query IsSelect did not catch) is
        // refused, and the catch below rolls the transaction back.
        if (st.ColumnCount() > 0 && st.ReadOnly()) Raise(kErrDaoSelectNotExecutable);
        st.BindAll(params);
        // Steps to completion; any rows the statement yields are discarded.
        while (st.Step()) {
        }
        // Read before the commit, so it counts this statement's changes and nothing run in
        // between.
        recordsAffected_ = sqlite3_changes(c.Handle());
    } catch (...) {
        // The rollback's own result is ignored so the original error is what propagates; ROLLBACK
        // TO alone would leave the savepoint open, hence the RELEASE after it.
        sqlite3_exec(c.Handle(), nested ? "ROLLBACK TO qv_execute; RELEASE qv_execute" : "ROLLBACK", nullptr,
                     nullptr, nullptr);
        throw;
    }
    if (nested) {
        // Releasing folds the changes into the caller's transaction, which stays open for its own
        // commit or rollback.
        c.Exec("RELEASE qv_execute");
        return;
    }
    try {
        c.Exec("COMMIT");
    } catch (...) {
        // A COMMIT that fails (a busy lock, say) can leave the transaction open; rolling back
        // returns the connection to autocommit.
        sqlite3_exec(c.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::BeginTrans() {
    if (InTransaction()) Raise(kErrDaoTransactionsNested);
    // Taken for writing at once: a writer met later would otherwise fail the commit half-way.
    connection_->Exec("BEGIN IMMEDIATE");
}

void Database::CommitTrans() {
    if (!InTransaction()) Raise(kErrDaoNoTransaction);
    connection_->Exec("COMMIT");
}

void Database::Rollback() {
    if (!InTransaction()) Raise(kErrDaoNoTransaction);
    connection_->Exec("ROLLBACK");
}

bool Database::InTransaction() const {
    // Handle raises when the connection is closed, so asking this of a closed database fails
    // rather than answering false.
    return sqlite3_get_autocommit(connection_->Handle()) == 0;
}

std::shared_ptr<Recordset> Database::OpenRecordset(const std::string& source, long type) {
    return OpenRecordset(source, type, {});
}

std::shared_ptr<Recordset> Database::OpenRecordset(const std::string& source, long type,
                                                   const std::vector<Value>& params) {
    Connection& c = *connection_;
    c.Handle();
    if (type != 0 && type != dbOpenTable && type != dbOpenDynaset && type != dbOpenForwardOnly)
        Raise(kErrDaoInvalidArgument);
    const bool query = detail::IsSelect(source);
    // A SELECT never loads a schema; any other source must name an existing table.
    auto table = query ? std::nullopt : TableSchema::Load(c, source);
    // Only a table or a SELECT makes a recordset; an action statement is never run from here.
    if (!query && !table) {
        c.FailIfEmptied();
        Raise(kErrDaoInputTableNotFound, source);
    }
    // Example: a table name with type 0 opens as a table recordset, and a SELECT as a dynaset.
    if (type == 0) type = table ? dbOpenTable : dbOpenDynaset;

    auto state = std::make_unique<Recordset::State>();
    state->connection = connection_;
    state->type = type;
    if (type == dbOpenTable) {
        if (!table) Raise(kErrDaoInputTableNotFound, source);
        if (!params.empty()) Raise(kErrDaoInvalidArgument);
        state->table = std::move(*table);
        state->fields = state->table.fields;
        auto rs = std::make_shared<Recordset>(std::move(state));
        rs->MoveFirstOrEmpty();
        return rs;
    }

    // A dynaset or forward-only recordset on a table name reads it through SELECT * with the
    // stored name quoted; a query is translated from Jet SQL and then from Windows-1252 to UTF-8.
    const std::string sql = table ? "SELECT * FROM " + QuoteName(detail::Win1252ToUtf8(table->name))
                                  : detail::Win1252ToUtf8(detail::TranslateJetSql(source));
    auto statement = std::make_unique<Statement>(c, sql);
    Statement& st = *statement;
    // A statement that would write, or that returns no columns, raises before any step runs.
    if (!st.ReadOnly() || st.ColumnCount() == 0) Raise(kErrDaoInvalidArgument);
    st.BindAll(params);
    for (int i = 0; i < st.ColumnCount(); ++i)
        state->fields.push_back(FieldInfo::FromDeclaredType(st.ColumnName(i), st.ColumnDeclType(i)));
    if (type == dbOpenForwardOnly) {
        // Standing on the first row, or at its end (the statement let go at once) when it has none.
        state->cursor = std::move(statement);
        if (state->cursor->Step()) {
            state->at = Recordset::State::At::Record;
        } else {
            state->cursor.reset();
            state->at = Recordset::State::At::Empty;
        }
        return std::make_shared<Recordset>(std::move(state));
    }
    // The rows are read now and the statement finalized, so the dynaset holds no lock.
    const int columns = st.ColumnCount();
    state->rows.width = static_cast<std::size_t>(columns);
    // Each step appends one row of `columns` values, each read through the matching field's Read.
    while (st.Step()) {
        std::vector<Value>& block = state->rows.NextRow();
        for (int i = 0; i < columns; ++i) block.push_back(state->fields[static_cast<std::size_t>(i)].Read(st, i));
    }
    auto rs = std::make_shared<Recordset>(std::move(state));
    rs->MoveFirstOrEmpty();
    return rs;
}

void Database::CreateTable(const TableDef& def) {
    Connection& c = *connection_;
    c.Handle();
    if (def.name.empty() || def.fields.empty()) Raise(kErrDaoInvalidArgument);
    std::string ddl = "CREATE TABLE " + QuoteName(detail::Win1252ToUtf8(def.name)) + " (";
    int counters = 0;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        // Example: a text field of size 256 or -1 raises, while size 0 passes.
        if (f.name.empty() || (f.type == dbText && (f.size < 0 || f.size > 255))) Raise(kErrDaoInvalidArgument);
        if (i > 0) ddl += ", ";
        ddl += QuoteName(detail::Win1252ToUtf8(f.name)) + " ";
        if (f.autoIncrement) {
            // The row's own number, never handed out twice (AUTOINCREMENT keeps the highest
            // number ever used), which is what a Jet counter promises.
            if (f.type != dbLong || ++counters > 1) Raise(kErrDaoInvalidArgument);
            ddl += "INTEGER PRIMARY KEY AUTOINCREMENT";
            continue;
        }
        ddl += FieldInfo::DeclaredType(f.type, f.size);
        if (f.required) ddl += " NOT NULL";
        if (f.type == dbText || f.type == dbMemo) ddl += " COLLATE NOCASE";
    }
    ddl += ")";
    // The table and its indexes are made in one transaction, so an invalid index rolls back the
    // table too.
    c.Exec("BEGIN IMMEDIATE");
    try {
        Statement(c, ddl).Step();
        for (const IndexDef& index : def.indexes) {
            if (index.name.empty() || index.fields.empty()) Raise(kErrDaoInvalidArgument);
            std::string sql =
                std::string("CREATE ") + (index.unique || index.primary ? "UNIQUE " : "") + "INDEX " +
                QuoteName(detail::Win1252ToUtf8(TableSchema::StoredIndexName(def.name, index.name))) +
                " ON " + QuoteName(detail::Win1252ToUtf8(def.name)) + " (";
            for (std::size_t k = 0; k < index.fields.size(); ++k) {
                bool known = false;
                // Each indexed field must match a field of the definition by SameName; an unknown
                // one raises before its index is made.
                for (const FieldDef& f : def.fields) known = known || SameName(f.name, index.fields[k]);
                if (!known) Raise(kErrDaoItemNotFound);
                sql += (k > 0 ? ", " : "") + QuoteName(detail::Win1252ToUtf8(index.fields[k]));
            }
            Statement(c, sql + ")").Step();
        }
        c.Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(c.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::shared_ptr<Database> OpenDatabase(const std::string& path, bool readOnly) {
    // Only CreateDatabase passes create true, and that raises when anything already exists at the
    // path; OpenDatabase never makes a file.
    return std::make_shared<Database>(std::make_shared<Connection>(path, false, readOnly));
}

std::shared_ptr<Database> CreateDatabase(const std::string& path) {
    return std::make_shared<Database>(std::make_shared<Connection>(path, true));
}

}  // namespace dao
