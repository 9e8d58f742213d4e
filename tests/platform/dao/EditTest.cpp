// AddNew / Edit / Update / CancelUpdate, counters, and the values a field accepts.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

using dao_test::ErrorOf;

// Update leaves the recordset on the record that was current before AddNew, so the new row is
// reached only through LastModified. "first" took id 1, so the new row gets 2, and fields never
// assigned read back as their defaults.
TEST(AddNew, StoresWithoutMovingAndTheNewIdIsReadThroughLastModified) {
    dao_test::ItemsDb f;
    f.Add("first");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), dao::dbEditAdd);
    EXPECT_TRUE(rs->Fields("Id").Value().IsNull());  // numbered when stored
    rs->Fields("Name") = "New code";
    rs->Fields("Tag") = "x";
    rs->Update();
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("first"));  // the record current before
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("Id").Value(), dao::Value(2));
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("New code"));
    EXPECT_EQ(rs->Fields("Flag").Value(), dao::Value(false));  // an unset Yes/No is No
    EXPECT_TRUE(rs->Fields("Note").Value().IsNull());
}

TEST(AddNew, CountersAreNeverHandedOutTwice) {
    dao_test::ItemsDb f;
    f.Add("a");
    const long b = f.Add("b");
    // With ids 1 and 2 handed out, deleting 2 (the highest) and adding again gives 3, so the
    // counter is not worked out from the rows that are left.
    f.db->Execute("DELETE * FROM Items WHERE Id = ?", {dao::Value(b)}, dao::dbFailOnError);
    EXPECT_EQ(f.Add("c"), b + 1);  // the highest id was deleted, and still is not reused
    // The table is emptied through a second connection and the next id is still 4, so neither an
    // empty table nor another connection resets the counter.
    auto db2 = dao::OpenDatabase(f.path);
    db2->Execute("DELETE * FROM Items", dao::dbFailOnError);
    db2->Close();
    EXPECT_EQ(f.Add("d"), b + 2);
}

TEST(Edit, UpdateStoresAndCancelUpdateForgets) {
    dao_test::ItemsDb f;
    f.Add("old");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), dao::dbEditInProgress);
    rs->Fields("Name") = "typed";
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("typed"));  // the pending value
    // CancelUpdate drops the pending value, and the field reads "old" again without any move.
    rs->CancelUpdate();
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("old"));

    rs->Edit();
    rs->Fields("Name") = "new";
    rs->Update();
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("new"));
    // A second recordset opened afterwards sees "new", so Update wrote to the table and not only
    // to rs's buffer.
    auto other = f.db->OpenRecordset("SELECT Name FROM Items", dao::dbOpenDynaset);
    EXPECT_EQ(other->Fields("Name").Value(), dao::Value("new"));
    // LastModified also covers a record changed by Edit, here the one with id 1.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("Id").Value(), dao::Value(1));
}

TEST(Edit, MovingAwayDiscardsThePendingEdit) {
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("b");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("Name");
    rs->Edit();
    rs->Fields("Name") = "changed";
    // Seeking to another record while the edit is pending drops the edit. The later Seek for "a"
    // still matches, which shows "changed" was never stored.
    rs->Seek("=", "b");
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    rs->Seek("=", "a");
    EXPECT_FALSE(rs->NoMatch());
}

TEST(Edit, WithoutAddNewOrEditNothingCanBeWritten) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    // Update, CancelUpdate and a field assignment each need AddNew or Edit first, and each fails
    // the same way without them.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::kErrDaoUpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] { rs->CancelUpdate(); }), dao::kErrDaoUpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name") = "x"; }), dao::kErrDaoUpdateWithoutEdit);
    // An unknown field name fails at lookup, before any value is read or written.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Nope"); }), dao::kErrDaoItemNotFound);
    EXPECT_EQ(rs->Fields("NAME").Name(), "Name");  // field names without letter case
}

TEST(Edit, ARecordDeletedMeanwhileCannotBeEdited) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    auto db2 = dao::OpenDatabase(f.path);
    db2->Execute("DELETE * FROM Items", dao::dbFailOnError);
    // Edit checks that the current record still exists when it starts. Another connection deleted
    // the row after rs was opened on it.
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::kErrDaoRecordDeleted);

    f.Add("b");
    rs->MoveFirst();
    rs->Edit();
    // Here the row goes away after Edit began, so Update checks again when it stores. The
    // assignment on the next line is still accepted.
    db2->Execute("DELETE * FROM Items", dao::dbFailOnError);
    rs->Fields("Name") = "c";
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::kErrDaoRecordDeleted);
}

TEST(FieldValues, NullAndEmptyTextStayApart) {
    dao_test::ItemsDb f;
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    for (const dao::Value& v : {dao::Value(), dao::Value(""), dao::Value("x")}) {
        rs->AddNew();
        // Tag gets a distinct value per row, numbered from RecordCount 0, 1 and 2, because Update
        // refuses a Null or duplicate Tag.
        rs->Fields("Tag") = test_support::Numbered("t", rs->RecordCount());
        rs->Fields("Note") = v;
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        EXPECT_EQ(rs->Fields("Note").Value(), v);
    }
    auto nulls =
        f.db->OpenRecordset("SELECT count(*) AS n FROM Items WHERE Note IS NULL", dao::dbOpenDynaset);
    // Only the row given Value() counts as Null, so the empty text was stored as empty text.
    EXPECT_EQ(nulls->Fields("n").Value(), dao::Value(1));
    EXPECT_EQ(vb::TryStep([&] {
                  // MoveFirst lands on the row stored first, which holds Null.
                  rs->MoveFirst();
                  rs->Fields("Note").Value().AsText();
              }),
              94);  // Null read as text: "Invalid use of Null"
}

TEST(FieldValues, WhatEachFieldAcceptsAndRefuses) {
    dao_test::ItemsDb f;
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->AddNew();
    struct Case {
        const char* field;
        dao::Value in;
        long error;
        dao::Value stored;
    } cases[] = {
        {"Name", "1234567890", 0, "1234567890"},  // exactly the width
        {"Name", "12345678901", dao::kErrDaoFieldTooSmall, {}},
        {"Name", 42, 0, "42"},
        {"Name", "", 0, ""},
        {"Grp", 32767, 0, 32767},
        {"Grp", 32768, dao::kErrDaoOverflow, {}},
        {"Grp", -32769, dao::kErrDaoOverflow, {}},
        {"Grp", 2.5, 0, 2},  // half to even
        {"Grp", 3.5, 0, 4},
        {"Grp", " 17 ", 0, 17},
        {"Grp", "seventeen", dao::kErrDaoConversion, {}},
        {"Grp", true, 0, -1},
        {"Grp", dao::Value(), 0, dao::Value()},
        {"Flag", true, 0, true},
        {"Flag", 0, 0, false},
        {"Flag", "True", 0, true},
        {"Flag", "maybe", dao::kErrDaoConversion, {}},
        {"Flag", dao::Value(), dao::kErrDaoNullToNonVariant, {}},
        {"Id", 5, dao::kErrDaoFieldNotUpdatable, {}},
        {"Note", std::string(100000, 'x'), 0, std::string(100000, 'x')},  // a memo has no width
    };
    for (const auto& c : cases) {
        // The trace is cut to 20 characters because of the 100000-character memo. Null is checked
        // first because reading Null as text raises error 94.
        SCOPED_TRACE(std::string(c.field) + " <- " + (c.in.IsNull() ? "Null" : c.in.AsText().substr(0, 20)));
        // Each case starts from what the earlier cases left. For example, the refused 11-character
        // Name must leave the 10-character one stored just before it.
        const dao::Value before = rs->Fields(c.field).Value();
        EXPECT_EQ(ErrorOf([&] { rs->Fields(c.field) = c.in; }), c.error);
        EXPECT_EQ(rs->Fields(c.field).Value(), c.error == 0 ? c.stored : before);  // never truncated
    }
    // The record is dropped unstored, since Tag, which Update requires, was never set.
    rs->CancelUpdate();
}

TEST(Update, RequiredAndUniqueFieldsRefuseAndTheEditStaysPending) {
    dao_test::ItemsDb f;
    f.Add("a", 0, "dup");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->AddNew();
    // A refused Update keeps the new record pending with its values, so the caller can correct a
    // field and call Update again.
    rs->Fields("Name") = "b";
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::kErrDaoRequired);  // Tag left Null
    EXPECT_EQ(rs->EditMode(), dao::dbEditAdd);
    rs->Fields("Tag") = "DUP";  // the unique index compares without letter case
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::kErrDaoDuplicateKey);
    EXPECT_EQ(rs->EditMode(), dao::dbEditAdd);
    rs->Fields("Tag") = "free";
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST(Dynaset, IsReadOnlyHere) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto rs = f.db->OpenRecordset("SELECT * FROM Items", dao::dbOpenDynaset);
    // A dynaset is read-only here, and adding, editing and deleting each fail with the same
    // read-only error.
    EXPECT_EQ(ErrorOf([&] { rs->AddNew(); }), dao::kErrDaoReadOnly);
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::kErrDaoReadOnly);
    EXPECT_EQ(ErrorOf([&] { rs->Delete(); }), dao::kErrDaoReadOnly);
}

}  // namespace
