// BeginTrans / CommitTrans / Rollback: writes through recordsets and Execute are kept back until
// the commit, and a rollback leaves the file as it was before BeginTrans.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

// Opens a second connection on the same file, so the count shows only rows already committed and
// never what the fixture's own connection is holding back.
long RowCount(const std::string& path) {
    return dao::OpenDatabase(path)->OpenRecordset("Items", dao::dbOpenTable)->RecordCount();
}

TEST(Transaction, CommitStoresEveryWriteAndRollbackNone) {
    dao_test::ItemsDb f;
    f.Add("kept");

    f.db->BeginTrans();
    f.Add("a");
    f.db->Execute("UPDATE Items SET Note = ? WHERE Name = ?", {dao::Value("x"), dao::Value("kept")});
    EXPECT_EQ(RowCount(f.path), 1) << "another connection sees nothing before the commit";
    f.db->CommitTrans();
    EXPECT_EQ(RowCount(f.path), 2);

    f.db->BeginTrans();
    f.Add("b");
    f.db->Execute("DELETE FROM Items WHERE Name = ?", {dao::Value("kept")});
    // The rollback drops both the insert of "b" and the delete of "kept", while the update to Note
    // that was committed earlier stays; the two seeks below check both sides.
    EXPECT_TRUE(f.db->InTransaction());
    f.db->Rollback();
    EXPECT_FALSE(f.db->InTransaction());
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("Name");
    rs->Seek("=", "kept");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Note").Value(), dao::Value("x"));
    rs->Seek("=", "b");
    EXPECT_TRUE(rs->NoMatch());
}

TEST(Transaction, AFailedStatementInsideKeepsTheTransactionAndItsEarlierWrites) {
    dao_test::ItemsDb f;
    f.db->BeginTrans();
    f.Add("a", 0, "t1");
    // "a" already holds Tag "t1", so this insert fails on a duplicate key, yet the transaction
    // stays open and commits "a" alone, giving a count of 1.
    EXPECT_EQ(dao_test::ErrorOf([&] { f.db->Execute("INSERT INTO Items (Name, Tag) VALUES ('b', 't1')"); }),
              dao::kErrDaoDuplicateKey);
    EXPECT_TRUE(f.db->InTransaction());
    f.db->CommitTrans();
    EXPECT_EQ(RowCount(f.path), 1);
}

TEST(Transaction, MisuseRaisesAndClosingDropsTheKeptWrites) {
    dao_test::ItemsDb f;
    EXPECT_EQ(dao_test::ErrorOf([&] { f.db->CommitTrans(); }), dao::kErrDaoNoTransaction);
    EXPECT_EQ(dao_test::ErrorOf([&] { f.db->Rollback(); }), dao::kErrDaoNoTransaction);
    f.db->BeginTrans();
    EXPECT_EQ(dao_test::ErrorOf([&] { f.db->BeginTrans(); }), dao::kErrDaoTransactionsNested);
    f.Add("a");
    // Closing with a transaction still open discards the pending insert, so a fresh connection
    // counts 0 rows.
    f.db->Close();
    EXPECT_EQ(RowCount(f.path), 0);
}

}  // namespace
