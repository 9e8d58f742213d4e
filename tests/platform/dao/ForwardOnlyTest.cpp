// Forward-only recordsets: a SELECT read row by row as it is walked, once, front to back.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

using dao_test::ErrorOf;

// Every field of every row, as the recordset reads them.
std::vector<std::vector<dao::Value>> Rows(dao::Recordset& rs) {
    std::vector<std::vector<dao::Value>> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        rows.emplace_back();
        for (const std::string& name : rs.FieldNames()) rows.back().push_back(rs.Fields(name).Value());
    }
    return rows;
}

// Whatever the columns hold (Null, Windows-1252 text, numbers, yes/no, computed columns), a
// forward-only read gives what a dynaset of the same query gives.
TEST(ForwardOnly, ReadsWhatADynasetReads) {
    dao_test::ItemsDb f;
    f.Add("b", 7);
    f.Add("\351t\351", 7);
    f.Add(dao::Value(), 8);
    f.db->Execute("UPDATE Items SET Note = 'long text', Flag = True WHERE Grp = 8");
    // A number in Grp that only another program could store.
    f.db->Execute("INSERT INTO Items (Name, Grp, Tag) VALUES ('x', 3.5, 'odd')");
    for (const char* sql : {"SELECT * FROM Items ORDER BY Id",
                            "SELECT Name, Grp * 2 AS Twice, Name || '!' AS Shout FROM Items",
                            "SELECT * FROM Items WHERE Grp = 99"}) {
        SCOPED_TRACE(sql);
        auto dynaset = f.db->OpenRecordset(sql, dao::dbOpenDynaset);
        auto forward = f.db->OpenRecordset(sql, dao::dbOpenForwardOnly);
        EXPECT_EQ(forward->Type(), dao::dbOpenForwardOnly);
        EXPECT_EQ(forward->FieldNames(), dynaset->FieldNames());
        EXPECT_EQ(Rows(*forward), Rows(*dynaset));
        EXPECT_EQ(forward->RecordCount(), dynaset->RecordCount());  // all rows reached by now
    }
    auto bound = f.db->OpenRecordset("SELECT Name FROM Items WHERE Name = ? COLLATE JET_NOCASE", dao::dbOpenForwardOnly,
                                     {dao::Value("\311T\311")});
    EXPECT_EQ(bound->Fields("name").Value(), dao::Value("\351t\351"));
    EXPECT_EQ(f.db->OpenRecordset("Items", dao::dbOpenForwardOnly)->Fields("Tag").Value(), dao::Value("t1"));
}

TEST(ForwardOnly, MovesOnlyForwardAndNeverWrites) {
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("b");
    auto rs = f.db->OpenRecordset("SELECT * FROM Items ORDER BY Id", dao::dbOpenForwardOnly);
    EXPECT_EQ(rs->RecordCount(), 1);
    for (const auto& step : std::vector<std::function<void()>>{
             [&] { rs->MoveFirst(); }, [&] { rs->MoveLast(); }, [&] { rs->MovePrevious(); },
             [&] { rs->Bookmark(); }, [&] { rs->SetBookmark(std::string(8, '\0')); },
             [&] { rs->Seek("=", 1); }, [&] { rs->SetIndex("Name"); }})
        EXPECT_EQ(ErrorOf(step), dao::kErrDaoNotSupported);
    for (const auto& step : std::vector<std::function<void()>>{[&] { rs->AddNew(); }, [&] { rs->Edit(); },
                                                                [&] { rs->Delete(); }})
        EXPECT_EQ(ErrorOf(step), dao::kErrDaoReadOnly);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("a"));  // still on its first row
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("b"));
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(rs->RecordCount(), 2);

    auto empty = f.db->OpenRecordset("SELECT * FROM Items WHERE Id = 0", dao::dbOpenForwardOnly);
    EXPECT_TRUE(empty->Eof() && empty->Bof());
    EXPECT_EQ(empty->RecordCount(), 0);
}

// The read holds the file only while it is under way: once at its end, or closed, another
// program writes at once (a writer meanwhile would wait for it).
TEST(ForwardOnly, LetsGoOfTheFileAtItsEndAndWhenClosed) {
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("b");
    auto other = dao::OpenDatabase(f.path);
    auto walked = f.db->OpenRecordset("SELECT Name FROM Items", dao::dbOpenForwardOnly);
    while (!walked->Eof()) walked->MoveNext();
    other->Execute("INSERT INTO Items (Name, Tag) VALUES ('c', 'c')");
    auto closed = f.db->OpenRecordset("SELECT Name FROM Items", dao::dbOpenForwardOnly);
    closed->Close();
    other->Execute("INSERT INTO Items (Name, Tag) VALUES ('d', 'd')");
    EXPECT_EQ(ErrorOf([&] { closed->MoveNext(); }), dao::kErrDaoObjectInvalid);
    EXPECT_EQ(f.db->OpenRecordset("Items")->RecordCount(), 4);

    // Its database closed under it, an open one fails cleanly and lets go when it goes.
    auto open = f.db->OpenRecordset("SELECT Name FROM Items", dao::dbOpenForwardOnly);
    f.db->Close();
    EXPECT_EQ(ErrorOf([&] { open->Fields("Name").Value(); }), dao::kErrDaoObjectInvalid);
    open.reset();
    other->Execute("DELETE FROM Items");
    EXPECT_EQ(other->OpenRecordset("Items")->RecordCount(), 0);
}

}  // namespace
