/*
 * Wraps one sqlite3_stmt: the constructor prepares it and refuses anything but a single statement,
 * Bind turns each Value kind into a SQLite type, Step runs it, and the text and name readers
 * convert back to Windows-1252. Every failure leaves through Raise or connection_.Fail.
 */
#include "platform/dao/Statement.h"

#include <sqlite3.h>

#include "platform/dao/Connection.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Win1252.h"

namespace dao {

Statement::Statement(Connection& connection, const std::string& sql) : connection_(connection) {
    sqlite3* db = connection.Handle();
    const char* tail = nullptr;
    // The length counts the terminating NUL, which lets SQLite read the buffer without copying it;
    // tail is left just past the first statement.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        // Extended codes keep the primary code in the low byte (257 masks to 1), so every variant
        // of the plain error takes this branch.
        if ((rc & 0xFF) == SQLITE_ERROR) {
            // "no such table: Orders" yields "Orders" once its 15-character prefix is cut;
            // FailIfEmptied is called before that error is raised.
            if (msg.rfind("no such table: ", 0) == 0) {
                connection.FailIfEmptied();
                Raise(kErrDaoInputTableNotFound, detail::Utf8ToWin1252(msg.substr(15)));
            }
            Raise(kErrDaoSyntax, detail::Utf8ToWin1252(sql));
        }
        connection.Fail(rc);
    }
    if (stmt_ == nullptr) Raise(kErrDaoSyntax, detail::Utf8ToWin1252(sql));  // nothing but blanks
    // One statement per call: a second one riding along would run unseen.
    for (const char* p = tail; p && *p; ++p) {
        // Only blanks and semicolons may follow: "SELECT 1;  " passes, while "SELECT 1; DELETE
        // FROM T" stops at the D, finalizes and raises the syntax error.
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            Raise(kErrDaoSyntax, detail::Utf8ToWin1252(sql));
        }
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Bind(int position, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.Kind()) {
        case ValueKind::Null:
            rc = sqlite3_bind_null(stmt_, position);
            break;
        case ValueKind::Long:
            rc = sqlite3_bind_int64(stmt_, position, value.AsLong());
            break;
        case ValueKind::Boolean:
            // Stored as 1, not as the -1 that AsDouble gives for True.
            rc = sqlite3_bind_int(stmt_, position, value.AsBoolean() ? 1 : 0);
            break;
        case ValueKind::Double:
        case ValueKind::Date:
            rc = sqlite3_bind_double(stmt_, position, value.AsDouble());
            break;
        case ValueKind::Text: {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is
            // destroyed when this case ends.
            const std::string utf8 = detail::Win1252ToUtf8(value.AsText());
            rc =
                sqlite3_bind_text64(stmt_, position, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
    }
    // A position outside 1 to ParameterCount() is the caller's argument error, not a database
    // failure.
    if (rc == SQLITE_RANGE) Raise(kErrDaoInvalidArgument);
    if (rc != SQLITE_OK) connection_.Fail(rc);
}

void Statement::BindAll(const std::vector<Value>& values, int first) {
    // The values must fill exactly the parameters from first onward: with first 2, three values
    // need four parameters.
    if (static_cast<int>(values.size()) + first - 1 != ParameterCount()) Raise(kErrDaoInvalidArgument);
    for (std::size_t i = 0; i < values.size(); ++i) Bind(first + static_cast<int>(i), values[i]);
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const int code = sqlite3_extended_errcode(sqlite3_db_handle(stmt_));
    std::string item;
    // For "NOT NULL constraint failed: Orders.Date", item becomes "Orders.Date" and goes to Fail
    // with the code; it is read before the reset.
    if (code == SQLITE_CONSTRAINT_NOTNULL) {
        // "NOT NULL constraint failed: Table.Field"
        const std::string msg = sqlite3_errmsg(sqlite3_db_handle(stmt_));
        const auto colon = msg.find(": ");
        if (colon != std::string::npos) item = detail::Utf8ToWin1252(msg.substr(colon + 2));
    }
    sqlite3_reset(stmt_);
    connection_.Fail(code, item);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}
int Statement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}
std::int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    // The byte count is taken after the text pointer, so that it measures the UTF-8 form; a NULL
    // column gives a null pointer and reads as an empty string.
    const int n = sqlite3_column_bytes(stmt_, column);
    if (p == nullptr) return {};
    return detail::Utf8ToWin1252(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
}

std::string Statement::ColumnName(int column) const {
    const char* n = sqlite3_column_name(stmt_, column);
    return n ? detail::Utf8ToWin1252(n) : std::string();
}

std::string Statement::ColumnDeclType(int column) const {
    const char* t = sqlite3_column_decltype(stmt_, column);
    return t ? t : "";
}

bool Statement::ReadOnly() const {
    return sqlite3_stmt_readonly(stmt_) != 0;
}

// Each embedded quote is doubled: a"b becomes "a""b".
std::string QuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

}  // namespace dao
