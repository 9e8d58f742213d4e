// Two connections to one file (the import tool and the add-in): nothing held between calls.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

TEST(SharedFile, ASecondConnectionWritesWhileRecordsetsAreOpen) {
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("b");
    auto walker = f.db->OpenRecordset("Items", dao::dbOpenTable);
    walker->SetIndex("Name");
    auto pending = f.db->OpenRecordset("Items", dao::dbOpenTable);
    pending->Edit();  // an edit in progress holds no lock either
    pending->Fields("Note") = "mine";

    auto other = dao::OpenDatabase(f.path);
    auto rs = other->OpenRecordset("Items", dao::dbOpenTable);
    rs->AddNew();
    rs->Fields("Name") = "c";
    rs->Fields("Tag") = "c";
    rs->Update();
    other->Execute("UPDATE Items SET Note = 'theirs' WHERE Name = 'b'", dao::dbFailOnError);

    walker->MoveNext();
    EXPECT_EQ(walker->Fields("Note").Value(), dao::Value("theirs"));
    walker->MoveNext();
    EXPECT_EQ(walker->Fields("Name").Value(), dao::Value("c"));
    pending->Update();
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Note").Value(), dao::Value("mine"));
}

TEST(SharedFile, SourceAndTargetMayBeTheSameFile) {
    // The import walks a source table while seeking and adding in a target: here both are one
    // file, so every name is found and the walk ends without adding or waiting on itself.
    dao_test::ItemsDb f;
    f.Add("a");
    f.Add("B");
    auto source = dao::OpenDatabase(f.path);
    auto target = dao::OpenDatabase(f.path);
    auto from = source->OpenRecordset("Items", dao::dbOpenTable);
    auto to = target->OpenRecordset("Items", dao::dbOpenTable);
    to->SetIndex("Name");
    int seen = 0;
    for (; !from->Eof(); from->MoveNext()) {
        ++seen;
        to->Seek("=", from->Fields("Name").Value());
        ASSERT_FALSE(to->NoMatch());
        to->Edit();
        to->Fields("Note") = "copied";
        to->Update();
    }
    EXPECT_EQ(seen, 2);
    auto check = source->OpenRecordset("SELECT count(*) AS n FROM Items WHERE Note = 'copied'");
    EXPECT_EQ(check->Fields("n").Value(), dao::Value(2));
}

TEST(SharedFile, AWriterWaitsForAnotherProgramsTransaction) {
    dao_test::ItemsDb f;
    f.Add("a");
    // Another program holds the file locked for a moment (outside this layer, so it can).
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(f.path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([raw] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    });
    f.db->Execute("DELETE * FROM Items", dao::dbFailOnError);  // waits, then runs
    release.join();
    sqlite3_close(raw);
    EXPECT_EQ(f.db->RecordsAffected(), 1);
}

}  // namespace
