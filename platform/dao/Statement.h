#pragma once
// One prepared statement, finalized when the object goes: the layer keeps none across calls, so
// no read lock outlives the call that took it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dao/Value.h"

struct sqlite3_stmt;

namespace dao {

class Connection;

class Statement {
  public:
    // `sql` is UTF-8 and holds exactly one statement (anything after it raises 3075).
    Statement(Connection& connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds ?1, ?2, ... in order: text as UTF-8, Boolean as 1/0, Date as its OLE number.
    void Bind(int position, const Value& value);
    void BindAll(const std::vector<Value>& values, int first = 1);
    int ParameterCount() const;

    // true: a row is ready; false: done.  Failures raise the matching Jet error.
    bool Step();

    int ColumnCount() const;
    int ColumnType(int column) const;  // SQLITE_INTEGER, ...
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;  // Windows-1252
    std::string ColumnName(int column) const;
    std::string ColumnDeclType(int column) const;  // "" for an expression
    bool ReadOnly() const;

    sqlite3_stmt* Handle() const { return stmt_; }

  private:
    Connection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Quotes a name from the schema as an SQL identifier.
std::string QuoteName(const std::string& name);

}  // namespace dao
