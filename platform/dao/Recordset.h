#pragma once
// DAO's Recordset, table-type (dbOpenTable), dynaset (dbOpenDynaset) or forward-only
// (dbOpenForwardOnly).
//
// A table recordset is live: every Seek and Move asks the file again, so it finds rows another
// recordset or another program stored since.  Its order is the current index's (text compared
// without letter case over all Windows-1252 letters, equal keys in the order they were stored),
// or, without an index, the order the rows were stored in.
//
// Position: a current record, or BOF / EOF, or none (after a Seek without match), or the record
// just deleted (3167 on use; moving on works from it).  Reading a field with no current record
// raises 3021.  Moving or seeking discards a pending
// AddNew/Edit, as DAO does.  AddNew + Update leaves the record that was current before as the
// current one; LastModified is the bookmark of the record stored last through this recordset.
//
// Bookmarks are opaque byte strings, valid for the recordset that gave them.
//
// A forward-only recordset moves with MoveNext alone and has no bookmarks: MoveFirst, MoveLast,
// MovePrevious, Bookmark and SetBookmark raise 3251.  Reaching EOF or closing it ends its read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/Field.h"
#include "platform/dao/Value.h"

namespace dao {

class Connection;
class Database;
struct FieldInfo;

// EditModeEnum.
inline constexpr long dbEditNone = 0;
inline constexpr long dbEditInProgress = 1;
inline constexpr long dbEditAdd = 2;

class Recordset : public std::enable_shared_from_this<Recordset> {
  public:
    struct State;
    explicit Recordset(std::unique_ptr<State> state);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    long Type() const;  // dbOpenTable, dbOpenDynaset or dbOpenForwardOnly

    // The current index of a table recordset, by name ("" = none, natural order).  Setting it
    // moves to the first record in its order; an unknown name raises 3800, and a dynaset 3251.
    std::string Index() const;
    void SetIndex(const std::string& name);

    // Seek "=" on the current index's first one or two key fields: lands on the first matching
    // record in index order, or sets NoMatch and leaves no current record.  Without an index
    // 3019; another comparison than "=" raises 3001.
    void Seek(const std::string& comparison, const Value& key1);
    void Seek(const std::string& comparison, const Value& key1, const Value& key2);
    bool NoMatch() const;

    bool Eof() const;  // EOF (the name is a macro of <cstdio>)
    bool Bof() const;
    void MoveFirst();     // MoveFirst/MoveLast: 3021 on an empty recordset (which is then at BOF and EOF)
    void MoveNext();      // 3021 at EOF
    void MovePrevious();  // 3021 at BOF
    void MoveLast();

    // A field by name, without letter case; 3265 for a name the recordset does not have.
    Field Fields(const std::string& name);
    std::vector<std::string> FieldNames() const;

    void AddNew();
    void Edit();          // 3021 without a current record
    void Update();        // stores the pending record; on failure the edit stays pending
    void CancelUpdate();  // 3020 without AddNew/Edit
    long EditMode() const;

    std::string Bookmark() const;                   // 3021 without a current record
    void SetBookmark(const std::string& bookmark);  // 3159 invalid, 3167 deleted since
    std::string LastModified() const;               // 3021 when nothing was stored through this recordset

    void Delete();  // deletes the current record; it stays "current" as deleted until the next move
    long RecordCount() const;  // table: the rows stored now; dynaset: the rows read; forward-only:
                               // the rows reached so far
    void Close();              // further use raises 3420; closing twice is harmless

  private:
    friend class Field;
    friend class Database;
    State& Live() const;  // 3420 once closed (or its database closed)
    void MoveFirstOrEmpty();
    const FieldInfo& FieldAt(int ordinal) const;
    dao::Value FieldValue(int ordinal) const;
    void SetFieldValue(int ordinal, const dao::Value& value);

    std::unique_ptr<State> state_;
};

}  // namespace dao
