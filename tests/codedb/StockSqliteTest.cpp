// The code database as other SQLite programs see it, and files made before its text columns
// named SQLite's own NOCASE: they are upgraded once, keep a copy of the original, and read the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "codedb/CodeDatabaseLayout.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Win1252.h"
#include "platform/vb/Error.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/EarlierSchemaFile.h"
#include "tests/support/OtherProgramAtRename.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SqliteShell.h"

namespace {

// What the stock command-line tool prints for one statement, its errors included.
std::string Sqlite3(const std::string& path, const std::string& sql) {
    const std::string command = "sqlite3 -batch '" + path + "' \"" + sql + "\" 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "cannot run sqlite3";
    std::array<char, 512> chunk{};
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    if (status != 0) out += "[exit " + std::to_string(status) + "]";
    return out;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Schema(const std::string& path) {
    return Sqlite3(path, "select group_concat(sql, ';') from sqlite_master");
}

TEST(StockSqlite, ReadsSortsAndFiltersTheSuitesFile) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::CodeDbBuilder(dir.Path())
                                 .Category("Strings")
                                 .Piece(1, "zeta", "z")
                                 .Piece(1, "Alpha", "a")
                                 .Piece(1, "beta", "b")
                                 .Macro(65, "' x", true)
                                 .Buffer(3, "x = 1")
                                 .Build();
    EXPECT_EQ(Sqlite3(path, "select Name from CodeChunks order by Name"), "Alpha\nbeta\nzeta\n");
    EXPECT_EQ(Sqlite3(path, "select Name from CodeChunks where Name = 'ALPHA'"), "Alpha\n");
    EXPECT_EQ(Sqlite3(path, "select Name from CodeChunks where Name like 'b%' or Code > 'Y' order by Code desc"),
              "zeta\nbeta\n");
    EXPECT_EQ(Sqlite3(path, "select Key from CPBuffers where Code = 'X = 1'"), "3\n");
    // A row another program adds lands where the suite finds it.
    EXPECT_EQ(Sqlite3(path, "insert into CodeChunks (Categ, Name) values (1, 'gamma')"), "");
    auto pieces = dao::OpenDatabase(path)->OpenRecordset("CodeChunks", dao::dbOpenTable);
    pieces->SetIndex("CategName");
    pieces->Seek("=", 1, "GAMMA");
    EXPECT_FALSE(pieces->NoMatch());
}

TEST(StockSqlite, TheShippedFileHasTheReadableSchema) {
    const std::string shipped = std::string(test_support::BinaryDir()) + "/" + codedb::kFileName;
    EXPECT_EQ(Schema(shipped).find("JET_NOCASE"), std::string::npos);
    EXPECT_EQ(Sqlite3(shipped, "select Name from Categories where Name = 'x' order by Name"), "");
    EXPECT_EQ(Sqlite3(shipped, "pragma integrity_check"), "ok\n");
}

// --- Files of the earlier schema ---

// Everything the suite reads of the file, through its own layer and in its own orders.
std::string SuiteView(const std::string& path, bool readOnly = false) {
    auto db = dao::OpenDatabase(path, readOnly);
    std::string out;
    const std::pair<const char*, const char*> walks[] = {{"Categories", "Name"},
                                                         {"CodeChunks", "CategName"},
                                                         {"MacroDefs", "Key"},
                                                         {"CPBuffers", "Key"}};
    for (const auto& [table, index] : walks) {
        auto rs = db->OpenRecordset(table, dao::dbOpenTable);
        rs->SetIndex(index);
        out += std::string(table) + ":";
        for (; !rs->Eof(); rs->MoveNext()) {
            for (const auto& name : rs->FieldNames()) {
                const dao::Value v = rs->Fields(name).Value();
                out += " " + (v.IsNull() ? std::string("Null") : v.AsText());
            }
            out += ";";
        }
        out += "\n";
    }
    db->Close();
    return out;
}

TEST(EarlierSchema, IsUpgradedOnceKeepingTheOriginalAndReadsTheSame) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
    const std::string original = Bytes(path);

    const std::string before = SuiteView(path);  // the first opening upgrades
    EXPECT_EQ(before,
              "Categories: 2 Files; 1 Strings;\n"
              "CodeChunks: 3 1 BA three; 1 1 b_x one; 2 1 \311t\351 two; 4 2 Open Null;\n"
              "MacroDefs: 2 x False; 65 '{MemberName} True;\n"
              "CPBuffers: 0 buffer zero;\n");
    EXPECT_EQ(Bytes(path + ".bak"), original);
    EXPECT_EQ(Schema(path).find("JET_NOCASE"), std::string::npos);
    EXPECT_EQ(Sqlite3(path, "pragma integrity_check"), "ok\n");
    EXPECT_EQ(Sqlite3(path, "select Name from CodeChunks where Name = 'ba'"), "BA\n");

    const std::string upgraded = Bytes(path);
    EXPECT_EQ(SuiteView(path), before);
    EXPECT_EQ(Bytes(path), upgraded);  // nothing more to do on the next opening
    EXPECT_FALSE(std::filesystem::exists(path + ".bak2"));

    // The counter goes on above every number handed out before, the deleted row's included.
    auto db = dao::OpenDatabase(path);
    auto rs = db->OpenRecordset("CodeChunks", dao::dbOpenTable);
    rs->AddNew();
    rs->Fields("Name") = "new";
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("CodeId").Value(), dao::Value(6));
}

// The copy kept before an upgrade takes a name that holds nothing: a file of the user's, a link of
// theirs to nothing, and a file another program puts under the chosen name in the instant before
// the copy's rename all stay as they are.
TEST(EarlierSchema, ACopyNeverReplacesAFileOfTheSameName) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
    std::ofstream(path + ".bak") << "the user's own";
    std::filesystem::create_symlink(dir.Path() + "/nowhere", path + ".bak2");
    const std::string original = Bytes(path);
    {
        test_support::OtherProgramAtRename other(test_support::OnceAtRenameTo(path + ".bak3", [&] {
            std::ofstream(path + ".bak3") << "another program's";
        }));
        dao::OpenDatabase(path)->Close();
    }
    EXPECT_EQ(Bytes(path + ".bak"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".bak2"));
    EXPECT_EQ(Bytes(path + ".bak3"), "another program's");
    EXPECT_EQ(Bytes(path + ".bak4"), original);
}

TEST(EarlierSchema, ALockedFileIsReadAsItIsAndUpgradedAtTheNextOpening) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
    const std::string original = Bytes(path);
    // Another program is writing (a reserved lock: readers go on, a second writer waits).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto db = dao::OpenDatabase(path);
    auto rs = db->OpenRecordset("CodeChunks", dao::dbOpenTable);
    rs->SetIndex("CategName");
    rs->Seek("=", 1, "\311T\311");
    EXPECT_FALSE(rs->NoMatch());
    db->Close();
    EXPECT_EQ(Bytes(path), original);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    dao::OpenDatabase(path)->Close();
    EXPECT_EQ(Schema(path).find("JET_NOCASE"), std::string::npos);
    EXPECT_EQ(Bytes(path + ".bak"), original);
}

const char* const kEarlierView =
    "Categories: 2 Files; 1 Strings;\n"
    "CodeChunks: 3 1 BA three; 1 1 b_x one; 2 1 \311t\351 two; 4 2 Open Null;\n"
    "MacroDefs: 2 x False; 65 '{MemberName} True;\n"
    "CPBuffers: 0 buffer zero;\n";

// A file opened for reading only, or one nobody may write (even when root opens it), is read as it
// is: nothing is written, no copy is made, and a write is refused.
TEST(EarlierSchema, AFileOnlyReadIsReadAsItIs) {
    struct Case {
        const char* name;
        bool readOnly;
        mode_t mode;
    } cases[] = {{"opened for reading", true, 0644}, {"mode 444", false, 0444}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchFolder dir;
        const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
        ::chmod(path.c_str(), c.mode);
        const std::string original = Bytes(path);
        EXPECT_EQ(SuiteView(path, c.readOnly), kEarlierView);
        auto db = dao::OpenDatabase(path, c.readOnly);
        EXPECT_FALSE(db->Updatable());
        try {
            db->Execute("DELETE * FROM CPBuffers");
            ADD_FAILURE() << "a write went through";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), dao::kErrDaoReadOnly);
        }
        db->Close();
        EXPECT_EQ(Bytes(path), original);
        EXPECT_EQ(dir.Count(), 1u) << "a copy or a journal was left";
    }
}

// Without room for the copy (here: files may not grow past half the database's size) the file is
// read as it is, and upgraded at an opening that has the room.
TEST(EarlierSchema, WithoutRoomForTheCopyTheFileIsReadAsItIs) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
    const std::string original = Bytes(path);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = original.size() / 2;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string view;
    try {
        view = SuiteView(path);
    } catch (const vb::Error& e) {
        view = e.Description();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(view, kEarlierView);
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(dir.Count(), 1u);

    EXPECT_EQ(SuiteView(path), kEarlierView);
    EXPECT_EQ(Bytes(path + ".bak"), original);
    EXPECT_EQ(Schema(path).find("JET_NOCASE"), std::string::npos);
}

// Another program put the file in write-ahead mode and its last rows are still in the log: the
// copy kept of the original holds them too.
TEST(EarlierSchema, TheCopyHoldsTheRowsStillInTheLog) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
    test_support::SqliteShell other(path);
    EXPECT_EQ(other.Run("PRAGMA journal_mode=WAL;\nPRAGMA wal_autocheckpoint=0;\n"
                        "INSERT INTO CPBuffers (Key, Code) VALUES (5, 'in the log');"),
              "wal\n0\n");
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);

    dao::OpenDatabase(path)->Close();
    EXPECT_EQ(Schema(path).find("JET_NOCASE"), std::string::npos);
    EXPECT_EQ(Sqlite3(path + ".bak", "select Key, Code from CPBuffers order by Key"), "0|buffer zero\n5|in the log\n");
    EXPECT_EQ(other.Run("select Code from CPBuffers where Key = 5;"), "in the log\n");
}

// The rewrite leaves no room behind it: the upgraded file is about the size of the original.
TEST(EarlierSchema, TheUpgradedFileStaysTheSizeOfTheOriginal) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::MakeEarlierCodeDb(dir.Path());
    std::string piece;
    for (int i = 0; i < 40; ++i) piece += "    Debug.Print line " + std::to_string(i) + ";";
    {
        // Through a connection that knows the earlier schema's collation, as the suite's was.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_create_collation(db, "JET_NOCASE", SQLITE_UTF8, nullptr, &test_support::EarlierSchemaOrder);
        const std::string sql = "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                "insert into CodeChunks (Categ, Name, Code) select 1, 'piece ' || i, '" + piece +
                                "' || i from n";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const auto original = std::filesystem::file_size(path);
    ASSERT_GT(original, 1000000u);

    dao::OpenDatabase(path)->Close();
    EXPECT_EQ(Schema(path).find("JET_NOCASE"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(path + ".bak"), original);
    EXPECT_LT(std::filesystem::file_size(path), original + original / 10);
    EXPECT_EQ(Sqlite3(path, "select count(*) from CodeChunks"), "2004\n");
}

}  // namespace
