#pragma once
// DAO's Database over a SQLite file.
//
// Every call is a complete unit: no statement stays open and, outside BeginTrans/CommitTrans, no
// transaction is held between calls, so another program (or another Database on the same file)
// can read and write in between.  The one exception is a forward-only recordset, which reads its
// rows while it is walked: it holds the file's read lock from its opening until it reaches its
// end or is closed.  A busy file is waited for a few seconds, then raises 3218.  Text crosses into the
// file as UTF-8 and comes back as Windows-1252.
//
// Text columns are declared with SQLite's NOCASE, so that any SQLite tool reads, sorts and filters
// the file; table recordsets and Seek compare text by the suite's own rules (every Windows-1252
// letter without case), and a query gets those by naming them: "WHERE Name = ? COLLATE
// JET_NOCASE", "ORDER BY Name COLLATE JET_NOCASE" (a plain comparison folds ASCII letters only).
// A file made with the layer's earlier schema is upgraded when it is opened for writing
// (SchemaUpgrade.h); opened for reading only, it is read as it is.
//
// Values are always bound, never spliced into SQL: the overloads with `params` take "?"
// placeholders.  The Jet forms "DELETE * FROM", [bracketed names], "double-quoted" strings and
// True/False are understood.
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/TableDef.h"
#include "platform/dao/Value.h"

namespace dao {

// RecordsetTypeEnum and the option of Execute.
inline constexpr long dbOpenTable = 1;
inline constexpr long dbOpenDynaset = 2;
inline constexpr long dbOpenForwardOnly = 8;
inline constexpr long dbFailOnError = 128;

class Connection;
class Recordset;

class Database {
  public:
    explicit Database(std::shared_ptr<Connection> connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The path the database was opened with.
    const std::string& Name() const;
    // False when opened for reading only: every write raises 3027.
    bool Updatable() const;
    // True when another program put another file in the opened one's place (a copy restored with
    // `mv`): this object still reads the old file, and a write raises 3045.
    bool Replaced() const;

    // Runs one action statement (DELETE, UPDATE, INSERT) as a single transaction: either all of
    // it is stored or nothing.  Failures always raise (with or without dbFailOnError, which is
    // accepted for the callers' sake); a SELECT raises 3065.
    void Execute(const std::string& sql, long options = 0);
    void Execute(const std::string& sql, const std::vector<Value>& params, long options = 0);
    // Rows touched by the last Execute.
    long RecordsAffected() const;

    // dbOpenTable: `source` names a table; the recordset is live (it sees every row stored since,
    // by whoever).  dbOpenDynaset: `source` is a table name or a SELECT; its rows are read when it
    // opens, and it is read-only here (3027 on AddNew/Edit/Delete).  dbOpenForwardOnly: like a
    // dynaset, but each row is read from the file when MoveNext reaches it and none is kept, for a
    // reader that walks once from the first row to the last (the rows are those of the moment it
    // opened: writers wait until it is done).  Without a type, a table name opens as a table and
    // anything else as a dynaset.
    std::shared_ptr<Recordset> OpenRecordset(const std::string& source, long type = 0);
    std::shared_ptr<Recordset> OpenRecordset(const std::string& sql, long type,
                                             const std::vector<Value>& params);

    // The workspace's transaction, on this database only.  Between BeginTrans and CommitTrans every
    // write (recordsets, Execute) is kept back and stored at once by CommitTrans, or dropped by
    // Rollback; other programs wait meanwhile.  One level only: a second BeginTrans raises 3003,
    // CommitTrans or Rollback without one 3034.  Closing the database drops what is kept back.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const;

    // Closes the file.  Recordsets opened on it raise 3420 from then on; so does this object.
    // Closing twice is harmless.
    void Close();
    bool IsOpen() const;

    // Creates a table with its fields and indexes (for the installer's empty database and for
    // test fixtures; the suite itself never creates tables).
    void CreateTable(const TableDef& table);

  private:
    std::shared_ptr<Connection> connection_;
    long recordsAffected_ = 0;
};

// Opens an existing database file, shared, for reading and writing, or for reading only when
// `readOnly` or when nobody may write the file (its permissions, whoever runs): then nothing is
// ever written to it.  A sound file in write-ahead-log mode that SQLite cannot open for sharing
// here (its folder read-only, the disk full: no log can be made beside it) is read as it is, for
// reading only; 3051 when a log holding rows lies beside it, which reading alone would miss.
// A missing file raises 3024, a folder or pipe by that name 3055, a file the user may not read (or whose
// folder the user may not enter) 3051 with the system's words; a file that is not a database (an empty file
// included) raises 3343; one whose pages are broken inside (its integrity check fails) 3049.
// Never creates a file.
std::shared_ptr<Database> OpenDatabase(const std::string& path, bool readOnly = false);

// Creates a new, empty database file; 3204 when a file of that name exists.
std::shared_ptr<Database> CreateDatabase(const std::string& path);

}  // namespace dao
