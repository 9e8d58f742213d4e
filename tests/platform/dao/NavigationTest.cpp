// Walking a table recordset: natural order, index order, BOF/EOF, a live view of the table.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

using dao_test::ErrorOf;

// Moves to the first record, then collects each value up to EOF as text followed by ";", with Null
// written as "<null>". It leaves rs at EOF, and on an empty recordset MoveFirst raises
// kErrDaoNoCurrentRecord.
std::string Walk(dao::Recordset& rs, const char* field = "Name") {
    std::string out;
    rs.MoveFirst();
    while (!rs.Eof()) {
        const auto v = rs.Fields(field).Value();
        out += (v.IsNull() ? std::string("<null>") : v.AsText()) + ";";
        rs.MoveNext();
    }
    return out;
}

// The mirror of Walk: it goes from MoveLast back to BOF and always reads Name.
std::string WalkBack(dao::Recordset& rs) {
    std::string out;
    rs.MoveLast();
    while (!rs.Bof()) {
        const auto v = rs.Fields("Name").Value();
        out += (v.IsNull() ? std::string("<null>") : v.AsText()) + ";";
        rs.MovePrevious();
    }
    return out;
}

TEST(TableWalk, OrderFollowsTheIndexOrTheOrderOfStoring) {
    dao_test::ItemsDb f;
    for (const char* n : {"mid", "\311t\351", "Alpha", "beta", "ALPHA", "zeta"}) f.Add(n);
    f.Add(dao::Value());  // a Null key
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    EXPECT_EQ(Walk(*rs), "mid;\311t\351;Alpha;beta;ALPHA;zeta;<null>;");
    rs->SetIndex("Name");
    // Null first; equal keys in the order stored; é sorts after the ASCII letters.
    EXPECT_EQ(Walk(*rs), "<null>;Alpha;ALPHA;beta;mid;zeta;\311t\351;");
    EXPECT_EQ(WalkBack(*rs), "\311t\351;zeta;mid;beta;ALPHA;Alpha;<null>;");
    // An empty index name returns to storing order, so this walk is the first walk's order
    // reversed.
    rs->SetIndex("");
    EXPECT_EQ(WalkBack(*rs), "<null>;zeta;ALPHA;beta;Alpha;\311t\351;mid;");
}

TEST(TableWalk, TwoFieldIndexWithNulls) {
    dao_test::ItemsDb f;
    f.Add("b", 2);
    f.Add(dao::Value(), 1);
    f.Add("a", 2);
    f.Add("c", 1);
    f.Add(dao::Value(), 2);  // follows (1, "c") although its second key sorts first
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("GrpName");
    // GrpName sorts on Grp first, then on Name: Grp 1 gives Null then c, and Grp 2 gives Null, a,
    // b.
    EXPECT_EQ(Walk(*rs), "<null>;c;<null>;a;b;");
    EXPECT_EQ(WalkBack(*rs), "b;a;<null>;c;<null>;");
}

TEST(TableWalk, BofAndEof) {
    dao_test::ItemsDb f;
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    EXPECT_TRUE(rs->Bof());
    EXPECT_TRUE(rs->Eof());
    // On an empty table both BOF and EOF hold, and moving or reading fails rather than doing
    // nothing.
    EXPECT_EQ(ErrorOf([&] { rs->MoveFirst(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(rs->RecordCount(), 0);

    f.Add("only");
    rs->MoveFirst();  // the live recordset now has a record
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), dao::kErrDaoNoCurrentRecord);
    // From EOF, MovePrevious comes back to the last record. One more step reaches BOF, and a step
    // past BOF fails, just as MoveNext fails past EOF.
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("only"));
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(ErrorOf([&] { rs->MovePrevious(); }), dao::kErrDaoNoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("only"));
}

TEST(TableWalk, SeesRowsAddedAndDeletedWhileWalking) {
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("b");
    auto walker = f.db->OpenRecordset("Items", dao::dbOpenTable);
    EXPECT_EQ(walker->Fields("Name").Value(), dao::Value("a"));
    f.Add("c");  // behind the walker: it will be met
    f.db->Execute("DELETE * FROM Items WHERE Name = 'b'", dao::dbFailOnError);  // ahead: skipped
    walker->MoveNext();
    EXPECT_EQ(walker->Fields("Name").Value(), dao::Value("c"));
    // Two rows remain: "a" and the added "c".
    EXPECT_EQ(walker->RecordCount(), 2);
}

TEST(TableWalk, AfterDeleteTheRecordReadsAsDeletedAndTheWalkGoesOn) {
    dao_test::ItemsDb f;
    for (const char* n : {"a", "b", "c"}) f.Add(n);
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("Name");
    rs->MoveNext();  // b
    // Delete leaves the position on the deleted record, which can then be neither read, deleted
    // again nor edited. MoveNext still goes on to the next record in index order.
    rs->Delete();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), dao::kErrDaoRecordDeleted);
    EXPECT_EQ(ErrorOf([&] { rs->Delete(); }), dao::kErrDaoRecordDeleted);
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::kErrDaoRecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("c"));
    EXPECT_EQ(Walk(*rs), "a;c;");
}

TEST(Bookmarks, ReturnToARecordAndFailOnDeletedOnes) {
    dao_test::ItemsDb f;
    for (const char* n : {"a", "b", "c"}) f.Add(n);
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->MoveNext();
    const std::string b = rs->Bookmark();
    rs->MoveLast();
    // The bookmark taken on "b" brings the recordset back to it from the last record.
    rs->SetBookmark(b);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("b"));
    f.db->Execute("DELETE * FROM Items WHERE Name = ?", {dao::Value("b")}, dao::dbFailOnError);
    rs->MoveFirst();
    // Once "b" is deleted its bookmark fails, and the recordset stays where it was.
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(b); }), dao::kErrDaoRecordDeleted);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("a"));  // unchanged by the failed move
    // Text that is not a bookmark of this recordset fails with a different error from a deleted
    // record's.
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark("junk"); }), dao::kErrDaoBookmarkInvalid);
    // No AddNew or Edit has been stored through rs, and LastModified fails.
    EXPECT_EQ(ErrorOf([&] { rs->LastModified(); }), dao::kErrDaoNoCurrentRecord);
}

}  // namespace
