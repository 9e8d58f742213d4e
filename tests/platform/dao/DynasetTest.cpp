// Dynasets: a SELECT read when it opens, with bound values.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

using dao_test::ErrorOf;

// Walks from the current row to EOF, appending each name followed by ";". It leaves the recordset
// at EOF and returns "" when no rows are left.
std::string Names(dao::Recordset& rs) {
    std::string out;
    for (; !rs.Eof(); rs.MoveNext()) out += rs.Fields("Name").Value().AsText() + ";";
    return out;
}

TEST(Dynaset, ReadsASelectWithBoundValues) {
    dao_test::ItemsDb f;
    f.Add("b", 7);
    f.Add("\351t\351", 7);
    f.Add("A", 7);
    f.Add("c", 8);
    // The ? is bound from the value list, so only the three Grp 7 rows are read, and RecordCount
    // is known as soon as the dynaset opens.
    auto rs = f.db->OpenRecordset("SELECT * FROM Items WHERE Grp = ? ORDER BY Name", dao::dbOpenDynaset,
                                  {dao::Value(7)});
    EXPECT_EQ(rs->Type(), dao::dbOpenDynaset);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(Names(*rs), "A;b;\351t\351;");  // text sorts without letter case, é after z
    // The file's NOCASE folds ASCII letters only, as in any SQLite tool; a query that names the
    // suite's comparison gets it for every letter.
    auto ascii = f.db->OpenRecordset("SELECT Name FROM Items WHERE Name = ?", dao::dbOpenDynaset,
                                     {dao::Value("a")});
    EXPECT_EQ(Names(*ascii), "A;");
    // Naming JET_NOCASE makes an upper-case form of the third name match it.
    auto eq = f.db->OpenRecordset("SELECT Name FROM Items WHERE Name = ? COLLATE JET_NOCASE", dao::dbOpenDynaset,
                                  {dao::Value("\311T\311")});
    EXPECT_EQ(Names(*eq), "\351t\351;");
}

TEST(Dynaset, TheJetFormTheCodeWindowUses) {
    dao_test::ItemsDb f;
    f.Add("x", 3);
    f.Add("y", 4);
    // The filter value is written into the SQL with no bound list.
    auto rs = f.db->OpenRecordset("SELECT * FROM Items WHERE Grp = 3", dao::dbOpenDynaset);
    EXPECT_EQ(Names(*rs), "x;");
    EXPECT_EQ(rs->FieldNames(), (std::vector<std::string>{"Id", "Name", "Grp", "Note", "Flag", "Tag"}));
    // Names() left the dynaset at EOF, so it must move back before fields can be read.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Flag").Value(), dao::Value(false));  // typed as the table's fields
    EXPECT_EQ(rs->Fields("Grp").Value(), dao::Value(3));
}

TEST(Dynaset, KeepsNoLockAndShowsTheRowsOfItsOpening) {
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("b");
    auto rs = f.db->OpenRecordset("SELECT Name FROM Items", dao::dbOpenDynaset);
    auto db2 = dao::OpenDatabase(f.path);
    // A second connection deletes every row after the dynaset opened, and no lock held by the
    // dynaset blocks it.
    db2->Execute("DELETE * FROM Items", dao::dbFailOnError);  // not blocked by the open dynaset
    EXPECT_EQ(Names(*rs), "a;b;");
    // Moving back from EOF lands on the last row.
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("b"));
    const std::string mark = rs->Bookmark();
    rs->MoveFirst();
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("b"));
}

// Rows are kept in blocks: every row must come back, in order, from either end and by bookmark,
// across the blocks' edges.
TEST(Dynaset, ALargeOneReadsAndMovesOverEveryRow) {
    dao_test::ItemsDb f;
    constexpr long kRows = 2600;
    // The 2600 inserts share one transaction, and each row gets a unique Tag from its index to
    // satisfy the unique Tag index.
    f.db->BeginTrans();
    for (long i = 1; i <= kRows; ++i) {
        f.db->Execute("INSERT INTO Items (Name, Grp, Tag) VALUES (?, ?, ?)",
                      {dao::Value("n" + std::to_string(i)), dao::Value(i % 7), dao::Value(std::to_string(i))});
    }
    f.db->CommitTrans();
    // Rows come in descending order, so the walk expects Ids 2600 down to 1.
    auto rs = f.db->OpenRecordset("SELECT Id, Name, Grp FROM Items ORDER BY Id DESC", dao::dbOpenDynaset);
    EXPECT_EQ(rs->RecordCount(), kRows);
    long expected = kRows, mismatches = 0;
    std::string mark;
    for (; !rs->Eof(); rs->MoveNext(), --expected) {
        if (rs->Fields("Id").Value().AsLong() != expected ||
            rs->Fields("Name").Value().AsText() != "n" + std::to_string(expected) ||
            rs->Fields("Grp").Value().AsLong() != expected % 7)
            ++mismatches;
        // Id 1025 is the 1576th row from the start of the walk.
        if (expected == 1025) mark = rs->Bookmark();
    }
    // Zero means exactly kRows rows were visited.
    EXPECT_EQ(expected, 0);
    EXPECT_EQ(mismatches, 0);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("Id").Value().AsLong(), 1);
    // From the last row (Id 1), 1576 steps back reach Id 1577, which is kRows - 1024 + 1.
    for (long i = 0; i < kRows - 1024; ++i) rs->MovePrevious();
    EXPECT_EQ(rs->Fields("Id").Value().AsLong(), kRows - 1024 + 1);
    // The bookmark taken mid-walk returns to the same row after the walk has ended at the other
    // end.
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->Fields("Name").Value().AsText(), "n1025");
}

TEST(OpenRecordset, TypesAndNames) {
    dao_test::ItemsDb f;
    f.Add("a");
    // With no type given, a bare table name in any letter case opens a table recordset, while a
    // SELECT opens a dynaset.
    EXPECT_EQ(f.db->OpenRecordset("items")->Type(), dao::dbOpenTable);  // a table name, any case
    EXPECT_EQ(f.db->OpenRecordset("SELECT * FROM Items")->Type(), dao::dbOpenDynaset);
    EXPECT_EQ(f.db->OpenRecordset("Items", dao::dbOpenDynaset)->RecordCount(), 1);
    EXPECT_EQ(ErrorOf([&] { f.db->OpenRecordset("Nowhere", dao::dbOpenTable); }),
              dao::kErrDaoInputTableNotFound);
    // A table recordset takes only a table name, so a SELECT is reported as a table that does not
    // exist.
    EXPECT_EQ(ErrorOf([&] { f.db->OpenRecordset("SELECT * FROM Items", dao::dbOpenTable); }),
              dao::kErrDaoInputTableNotFound);
    EXPECT_EQ(ErrorOf([&] { f.db->OpenRecordset("SELECT * FROM Nowhere", dao::dbOpenDynaset); }),
              dao::kErrDaoInputTableNotFound);
    // Type 4 is rejected as an invalid argument.
    EXPECT_EQ(ErrorOf([&] { f.db->OpenRecordset("Items", 4); }), dao::kErrDaoInvalidArgument);
    // A DELETE is rejected as a dynaset source; the count checked below shows it never ran.
    EXPECT_EQ(ErrorOf([&] { f.db->OpenRecordset("DELETE FROM Items", dao::dbOpenDynaset); }),
              dao::kErrDaoInputTableNotFound);
    EXPECT_EQ(ErrorOf([&] { f.db->OpenRecordset("Nowhere"); }), dao::kErrDaoInputTableNotFound);
    EXPECT_EQ(f.db->OpenRecordset("Items")->RecordCount(), 1);  // and that delete never ran
}

}  // namespace
