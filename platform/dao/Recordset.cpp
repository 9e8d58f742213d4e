#include "platform/dao/Recordset.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/RecordsetState.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Win1252.h"

namespace dao {
namespace {

using At = Recordset::State::At;

std::string Quoted(const std::string& name) {
    return QuoteName(detail::Win1252ToUtf8(name));
}

std::string TableName(const Recordset::State& s) {
    return Quoted(s.table.name);
}

std::string Column(const Recordset::State& s, int ordinal) {
    return Quoted(s.table.fields[static_cast<std::size_t>(ordinal)].name);
}

// "rowid, "f1", "f2", ...": the row's number first, then every field in order.
std::string SelectList(const Recordset::State& s) {
    std::string out = "rowid";
    for (std::size_t i = 0; i < s.table.fields.size(); ++i) out += ", " + Column(s, static_cast<int>(i));
    return out;
}

// A key field as the recordset compares it: text by the suite's own letter-case rules, which the
// file's schema cannot name (it keeps SQLite's NOCASE, so that any SQLite tool reads it).
std::string Key(const Recordset::State& s, int ordinal) {
    const long type = s.table.fields[static_cast<std::size_t>(ordinal)].type;
    const std::string column = Column(s, ordinal);
    return type == dbText || type == dbMemo ? column + " COLLATE " + kTextCollation : column;
}

std::vector<int> KeyFields(const Recordset::State& s) {
    if (s.index < 0) return {};
    return s.table.indexes[static_cast<std::size_t>(s.index)].fields;
}

// The order of the recordset: the index's fields, then the order rows were stored in, which
// also settles equal keys.
std::string OrderBy(const Recordset::State& s, bool forward) {
    const char* dir = forward ? "" : " DESC";
    std::string out = " ORDER BY ";
    for (int f : KeyFields(s)) out += Key(s, f) + dir + ", ";
    return out + "rowid" + dir;
}

// Lands on the row `st` has just stepped to.
void Land(Recordset::State& s, Statement& st) {
    s.row = st.ColumnInt(0);
    s.current.clear();
    for (std::size_t i = 0; i < s.fields.size(); ++i)
        s.current.push_back(s.fields[i].Read(st, static_cast<int>(i) + 1));
    s.at = At::Record;
}

// Runs a query of the form SELECT <list> ... LIMIT 1 and lands on its row; false when none.
bool Query(Recordset::State& s, const std::string& tail, const std::vector<Value>& binds) {
    Statement st(*s.connection, "SELECT " + SelectList(s) + " FROM " + TableName(s) + tail);
    st.BindAll(binds);
    if (!st.Step()) return false;
    Land(s, st);
    return true;
}

// The records after (or before) the current one in the recordset's order, as a condition on
// the current key; Null keys sort first, as in Jet.
std::string Beyond(const Recordset::State& s, bool forward, std::vector<Value>& binds) {
    const std::vector<int> keys = KeyFields(s);
    bool anyNull = false;
    for (int k : keys) anyNull = anyNull || s.current[static_cast<std::size_t>(k)].IsNull();
    if (forward && !anyNull && !keys.empty()) {
        // With no Null in the current key, a row-value comparison is Null only for rows whose
        // Null sorts them before it, so it selects exactly the rows after it, and SQLite walks
        // the index with it (the general form below scans).
        std::string left = "(", right = "(";
        for (int k : keys) {
            left += Key(s, k) + ", ";
            right += "?, ";
            binds.push_back(s.current[static_cast<std::size_t>(k)]);
        }
        binds.push_back(Value(static_cast<long long>(s.row)));
        return left + "rowid) > " + right + "?)";
    }
    // Built from the last key outwards; binds are collected in the order the text reads.
    std::string inner = forward ? "rowid > ?" : "rowid < ?";
    std::vector<Value> innerBinds{Value(static_cast<long long>(s.row))};
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        const std::string c = Key(s, *it);
        const Value& v = s.current[static_cast<std::size_t>(*it)];
        std::string beyond, equal;
        std::vector<Value> b;
        if (v.IsNull()) {
            beyond = forward ? c + " IS NOT NULL" : "0";
            equal = c + " IS NULL";
            b = innerBinds;
        } else {
            beyond = forward ? c + " > ?" : "(" + c + " < ? OR " + c + " IS NULL)";
            equal = c + " = ?";
            b = {v, v};
            b.insert(b.end(), innerBinds.begin(), innerBinds.end());
        }
        inner = "(" + beyond + " OR (" + equal + " AND " + inner + "))";
        innerBinds = std::move(b);
    }
    binds = std::move(innerBinds);
    return inner;
}

bool IsTable(const Recordset::State& s) {
    return s.type == dbOpenTable;
}

// A forward-only recordset never goes back: moves other than MoveNext, and bookmarks, are refused.
void RequireScrollable(const Recordset::State& s) {
    if (s.type == dbOpenForwardOnly) Raise(kErrDaoNotSupported);
}

// A current record is needed: after Delete the deleted one is still "current" and says so.
void RequireRecord(const Recordset::State& s) {
    if (s.at == At::Deleted) Raise(kErrDaoRecordDeleted);
    if (s.at != At::Record) Raise(kErrDaoNoCurrentRecord);
}

void RequireUpdatable(const Recordset::State& s) {
    if (!IsTable(s)) Raise(kErrDaoReadOnly);
}

std::string EncodeBookmark(std::int64_t row) {
    std::string b(sizeof row, '\0');
    std::memcpy(b.data(), &row, sizeof row);
    return b;
}

// Re-reads the current row of a table; false when it is gone.
bool Reload(Recordset::State& s) {
    return Query(s, " WHERE rowid = ?", {Value(static_cast<long long>(s.row))});
}

void DiscardEdit(Recordset::State& s) {
    s.editMode = dbEditNone;
    s.pending.clear();
    s.dirty.clear();
}

// Seek "=": the first record in index order whose leading key fields equal `keys`.
void SeekKeys(Recordset::State& s, const std::string& comparison, const std::vector<Value>& keys) {
    if (!IsTable(s)) Raise(kErrDaoNotSupported);
    if (s.index < 0) Raise(kErrDaoNoCurrentIndex);
    if (comparison != "=") Raise(kErrDaoInvalidArgument);
    const std::vector<int> fields = KeyFields(s);
    if (keys.size() > fields.size()) Raise(kErrDaoInvalidArgument);
    std::vector<Value> binds;
    std::string where;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        where += (k ? " AND " : " WHERE ") + Key(s, fields[k]) + " IS ?";
        binds.push_back(s.fields[static_cast<std::size_t>(fields[k])].CoerceKey(keys[k]));
    }
    DiscardEdit(s);
    s.noMatch = !Query(s, where + OrderBy(s, true) + " LIMIT 1", binds);
    if (s.noMatch) s.at = At::Nowhere;
}

}  // namespace

Recordset::Recordset(std::unique_ptr<State> state) : state_(std::move(state)) {}

Recordset::~Recordset() = default;

Recordset::State& Recordset::Live() const {
    if (state_->closed || !state_->connection->IsOpen()) Raise(kErrDaoObjectInvalid);
    return *state_;
}

long Recordset::Type() const {
    return Live().type;
}

std::string Recordset::Index() const {
    const State& s = Live();
    return s.index < 0 ? std::string() : s.table.indexes[static_cast<std::size_t>(s.index)].name;
}

void Recordset::SetIndex(const std::string& name) {
    State& s = Live();
    if (!IsTable(s)) Raise(kErrDaoNotSupported);
    int index = -1;
    if (!name.empty()) {
        index = s.table.IndexOrdinal(name);
        if (index < 0) Raise(kErrDaoNotAnIndex, name);
    }
    DiscardEdit(s);
    s.index = index;
    MoveFirstOrEmpty();
}

void Recordset::Seek(const std::string& comparison, const Value& key1) {
    SeekKeys(Live(), comparison, {key1});
}

void Recordset::Seek(const std::string& comparison, const Value& key1, const Value& key2) {
    SeekKeys(Live(), comparison, {key1, key2});
}

bool Recordset::NoMatch() const {
    return Live().noMatch;
}

bool Recordset::Eof() const {
    const At at = Live().at;
    return at == At::Eof || at == At::Empty;
}

bool Recordset::Bof() const {
    const At at = Live().at;
    return at == At::Bof || at == At::Empty;
}

void Recordset::MoveFirstOrEmpty() {
    State& s = *state_;
    DiscardEdit(s);
    if (IsTable(s)) {
        if (!Query(s, OrderBy(s, true) + " LIMIT 1", {})) s.at = At::Empty;
    } else if (s.RowCount() == 0) {
        s.at = At::Empty;
    } else {
        s.row = 0;
        s.at = At::Record;
    }
}

void Recordset::MoveFirst() {
    RequireScrollable(Live());
    MoveFirstOrEmpty();
    if (state_->at == At::Empty) Raise(kErrDaoNoCurrentRecord);
}

void Recordset::MoveLast() {
    State& s = Live();
    RequireScrollable(s);
    DiscardEdit(s);
    if (IsTable(s)) {
        if (!Query(s, OrderBy(s, false) + " LIMIT 1", {})) s.at = At::Empty;
    } else if (s.RowCount() == 0) {
        s.at = At::Empty;
    } else {
        s.row = static_cast<std::int64_t>(s.RowCount()) - 1;
        s.at = At::Record;
    }
    if (s.at == At::Empty) Raise(kErrDaoNoCurrentRecord);
}

void Recordset::MoveNext() {
    State& s = Live();
    if (s.at == At::Eof || s.at == At::Empty || s.at == At::Nowhere) Raise(kErrDaoNoCurrentRecord);
    DiscardEdit(s);
    if (s.at == At::Bof) {
        MoveFirstOrEmpty();
        return;
    }
    if (IsTable(s)) {
        std::vector<Value> binds;
        const std::string where = Beyond(s, true, binds);
        if (!Query(s, " WHERE " + where + OrderBy(s, true) + " LIMIT 1", binds)) s.at = At::Eof;
    } else if (s.cursor) {
        ++s.row;
        if (!s.cursor->Step()) {
            s.cursor.reset();  // the read ends here, and with it the lock
            s.at = At::Eof;
        }
    } else if (++s.row >= static_cast<std::int64_t>(s.RowCount())) {
        s.at = At::Eof;
    } else {
        s.at = At::Record;
    }
}

void Recordset::MovePrevious() {
    State& s = Live();
    RequireScrollable(s);
    if (s.at == At::Bof || s.at == At::Empty || s.at == At::Nowhere) Raise(kErrDaoNoCurrentRecord);
    DiscardEdit(s);
    if (s.at == At::Eof) {
        MoveLast();
        return;
    }
    if (IsTable(s)) {
        std::vector<Value> binds;
        const std::string where = Beyond(s, false, binds);
        if (!Query(s, " WHERE " + where + OrderBy(s, false) + " LIMIT 1", binds)) s.at = At::Bof;
    } else if (--s.row < 0) {
        s.at = At::Bof;
    } else {
        s.at = At::Record;
    }
}

Field Recordset::Fields(const std::string& name) {
    State& s = Live();
    for (std::size_t i = 0; i < s.fields.size(); ++i)
        if (SameName(s.fields[i].name, name)) return Field(shared_from_this(), static_cast<int>(i));
    Raise(kErrDaoItemNotFound);
}

std::vector<std::string> Recordset::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : Live().fields) names.push_back(f.name);
    return names;
}

const FieldInfo& Recordset::FieldAt(int ordinal) const {
    return Live().fields.at(static_cast<std::size_t>(ordinal));
}

Value Recordset::FieldValue(int ordinal) const {
    const State& s = Live();
    const auto i = static_cast<std::size_t>(ordinal);
    // A forward-only recordset has its statement only while it stands on a row, and is never
    // edited: straight to the statement.
    if (s.cursor) return s.fields.at(i).Read(*s.cursor, ordinal);
    if (s.editMode != dbEditNone) return s.pending.at(i);
    RequireRecord(s);
    if (IsTable(s)) return s.current.at(i);
    if (i >= s.rows.width || static_cast<std::size_t>(s.row) >= s.rows.count) Raise(kErrDaoItemNotFound);
    return s.rows.At(static_cast<std::size_t>(s.row), i);
}

void Recordset::SetFieldValue(int ordinal, const Value& value) {
    State& s = Live();
    if (s.editMode == dbEditNone) Raise(kErrDaoUpdateWithoutEdit);
    const auto i = static_cast<std::size_t>(ordinal);
    s.pending.at(i) = s.fields.at(i).Coerce(value);
    s.dirty.at(i) = true;
}

void Recordset::AddNew() {
    State& s = Live();
    RequireUpdatable(s);
    DiscardEdit(s);
    // Built in place: moving a temporary Value out of a ?: trips a false -Wmaybe-uninitialized in GCC 12.
    s.pending.reserve(s.fields.size());
    for (const FieldInfo& f : s.fields) {
        if (f.type == dbBoolean)
            s.pending.emplace_back(false);
        else
            s.pending.emplace_back();
    }
    s.dirty.assign(s.fields.size(), false);
    s.editMode = dbEditAdd;
}

void Recordset::Edit() {
    State& s = Live();
    RequireUpdatable(s);
    RequireRecord(s);
    DiscardEdit(s);
    // Edit starts from the record as stored now, not as it was read when we landed on it.
    if (!Reload(s)) {
        s.at = At::Deleted;
        Raise(kErrDaoRecordDeleted);
    }
    s.pending = s.current;
    s.dirty.assign(s.fields.size(), false);
    s.editMode = dbEditInProgress;
}

void Recordset::Update() {
    State& s = Live();
    if (s.editMode == dbEditNone) Raise(kErrDaoUpdateWithoutEdit);
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const FieldInfo& f = s.fields[i];
        if (f.required && !f.counter && s.pending[i].IsNull())
            Raise(kErrDaoRequired, s.table.name + "." + f.name);
    }
    std::vector<Value> binds;
    std::string columns;
    std::string sql;
    const bool adding = s.editMode == dbEditAdd;
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        // A new record stores its Yes/No fields even when unset: Jet has no Null for them.
        const bool store = s.dirty[i] || (adding && s.fields[i].type == dbBoolean && !s.fields[i].counter);
        if (!store) continue;
        if (!columns.empty()) columns += ", ";
        columns += adding ? Column(s, static_cast<int>(i)) : Column(s, static_cast<int>(i)) + " = ?";
        binds.push_back(s.pending[i]);
    }
    sqlite3* db = s.connection->Handle();
    if (adding) {
        if (columns.empty()) {
            sql = "INSERT INTO " + TableName(s) + " DEFAULT VALUES";
        } else {
            std::string marks;
            for (std::size_t k = 0; k < binds.size(); ++k) marks += k ? ", ?" : "?";
            sql = "INSERT INTO " + TableName(s) + " (" + columns + ") VALUES (" + marks + ")";
        }
        Statement st(*s.connection, sql);
        st.BindAll(binds);
        st.Step();
        s.lastModified = sqlite3_last_insert_rowid(db);
    } else {
        if (!columns.empty()) {
            binds.push_back(Value(static_cast<long long>(s.row)));
            Statement st(*s.connection, "UPDATE " + TableName(s) + " SET " + columns + " WHERE rowid = ?");
            st.BindAll(binds);
            st.Step();
            if (sqlite3_changes(db) == 0) Raise(kErrDaoRecordDeleted);
        }
        s.lastModified = s.row;
    }
    s.hasLastModified = true;
    DiscardEdit(s);
    if (!adding && !Reload(s)) s.at = At::Deleted;
}

void Recordset::CancelUpdate() {
    State& s = Live();
    if (s.editMode == dbEditNone) Raise(kErrDaoUpdateWithoutEdit);
    DiscardEdit(s);
}

long Recordset::EditMode() const {
    return Live().editMode;
}

std::string Recordset::Bookmark() const {
    const State& s = Live();
    RequireScrollable(s);
    RequireRecord(s);
    return EncodeBookmark(s.row);
}

void Recordset::SetBookmark(const std::string& bookmark) {
    State& s = Live();
    RequireScrollable(s);
    std::int64_t row = 0;
    if (bookmark.size() != sizeof row) Raise(kErrDaoBookmarkInvalid);
    std::memcpy(&row, bookmark.data(), sizeof row);
    DiscardEdit(s);
    if (IsTable(s)) {
        const std::int64_t before = s.row;
        s.row = row;
        if (!Reload(s)) {
            s.row = before;
            Raise(kErrDaoRecordDeleted);
        }
    } else {
        if (row < 0 || row >= static_cast<std::int64_t>(s.RowCount())) Raise(kErrDaoBookmarkInvalid);
        s.row = row;
        s.at = At::Record;
    }
}

std::string Recordset::LastModified() const {
    const State& s = Live();
    if (!s.hasLastModified) Raise(kErrDaoNoCurrentRecord);
    return EncodeBookmark(s.lastModified);
}

void Recordset::Delete() {
    State& s = Live();
    RequireUpdatable(s);
    RequireRecord(s);
    DiscardEdit(s);
    Statement st(*s.connection, "DELETE FROM " + TableName(s) + " WHERE rowid = ?");
    st.Bind(1, Value(static_cast<long long>(s.row)));
    st.Step();
    const bool gone = sqlite3_changes(s.connection->Handle()) > 0;
    s.at = At::Deleted;
    if (!gone) Raise(kErrDaoRecordDeleted);
}

long Recordset::RecordCount() const {
    const State& s = Live();
    if (s.type == dbOpenForwardOnly) return static_cast<long>(s.row) + (s.at == At::Record ? 1 : 0);
    if (!IsTable(s)) return static_cast<long>(s.RowCount());
    Statement st(*s.connection, "SELECT count(*) FROM " + TableName(s));
    st.Step();
    return static_cast<long>(st.ColumnInt(0));
}

void Recordset::Close() {
    state_->closed = true;
    state_->cursor.reset();
    DiscardEdit(*state_);
}

}  // namespace dao
