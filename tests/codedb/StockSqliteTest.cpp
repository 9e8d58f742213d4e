// The code database as other SQLite programs see it, and files made before its text columns
// named SQLite's own NOCASE: they are upgraded once, keep a copy of the original, and read the same.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "codedb/CodeDatabaseLayout.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Win1252.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"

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
                                 .Chunk(1, "zeta", "z")
                                 .Chunk(1, "Alpha", "a")
                                 .Chunk(1, "beta", "b")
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
    const std::string shipped = std::string(QV_BINARY_DIR) + "/" + codedb::kFileName;
    EXPECT_EQ(Schema(shipped).find("JET_NOCASE"), std::string::npos);
    EXPECT_EQ(Sqlite3(shipped, "select Name from Categories where Name = 'x' order by Name"), "");
    EXPECT_EQ(Sqlite3(shipped, "pragma integrity_check"), "ok\n");
}

// --- Files of the earlier schema ---

int SuiteOrder(void*, int la, const void* a, int lb, const void* b) {
    return dao::detail::CompareNoCase(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                                      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

// The file exactly as the suite made it before: the same statements, its collation in the
// columns, rows stored in its order.  Names are UTF-8 here, as in the file.
std::string MakeEarlierFile(const std::string& folder) {
    const std::string path = folder + "/" + codedb::kFileName;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    sqlite3_create_collation(db, "JET_NOCASE", SQLITE_UTF8, nullptr, &SuiteOrder);
    const char* statements[] = {
        R"(CREATE TABLE "Categories" ("Categ" INTEGER PRIMARY KEY AUTOINCREMENT, "Name" VARCHAR(255) COLLATE JET_NOCASE))",
        R"(CREATE UNIQUE INDEX "Categories.Categ" ON "Categories" ("Categ"))",
        R"(CREATE INDEX "Categories.Name" ON "Categories" ("Name"))",
        R"(CREATE TABLE "CodeChunks" ("CodeId" INTEGER PRIMARY KEY AUTOINCREMENT, "Categ" INT, "Name" VARCHAR(255) COLLATE JET_NOCASE, "Code" LONGTEXT COLLATE JET_NOCASE))",
        R"(CREATE UNIQUE INDEX "CodeChunks.PrimaryKey" ON "CodeChunks" ("CodeId"))",
        R"(CREATE INDEX "CodeChunks.CategName" ON "CodeChunks" ("Categ", "Name"))",
        R"(CREATE TABLE "MacroDefs" ("Key" SMALLINT NOT NULL, "Code" LONGTEXT COLLATE JET_NOCASE, "Enabled" BIT))",
        R"(CREATE UNIQUE INDEX "MacroDefs.Key" ON "MacroDefs" ("Key"))",
        R"(CREATE TABLE "CPBuffers" ("Key" SMALLINT NOT NULL, "Code" LONGTEXT COLLATE JET_NOCASE))",
        R"(CREATE UNIQUE INDEX "CPBuffers.Key" ON "CPBuffers" ("Key"))",
        "INSERT INTO Categories (Name) VALUES ('Strings'), ('Files')",
        // Names whose order differs between SQLite's NOCASE and the suite's: "_" and "é".
        "INSERT INTO CodeChunks (Categ, Name, Code) VALUES (1, 'b_x', 'one'), (1, '\xC3\x89t\xC3\xA9', 'two'),"
        " (1, 'BA', 'three'), (2, 'Open', NULL), (1, 'gone', '')",
        "DELETE FROM CodeChunks WHERE Name = 'gone'",  // the counter's high-water mark is above the rows
        "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, '''{MemberName}', 1), (2, 'x', 0)",
        "INSERT INTO CPBuffers (Key, Code) VALUES (0, 'buffer zero')",
    };
    for (const char* sql : statements) EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return path;
}

// Everything the suite reads of the file, through its own layer and in its own orders.
std::string SuiteView(const std::string& path) {
    auto db = dao::OpenDatabase(path);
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
    const std::string path = MakeEarlierFile(dir.Path());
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

TEST(EarlierSchema, ACopyNeverReplacesAFileOfTheSameName) {
    test_support::ScratchFolder dir;
    const std::string path = MakeEarlierFile(dir.Path());
    std::ofstream(path + ".bak") << "the user's own";
    const std::string original = Bytes(path);
    dao::OpenDatabase(path)->Close();
    EXPECT_EQ(Bytes(path + ".bak"), "the user's own");
    EXPECT_EQ(Bytes(path + ".bak2"), original);
}

TEST(EarlierSchema, ALockedFileIsReadAsItIsAndUpgradedAtTheNextOpening) {
    test_support::ScratchFolder dir;
    const std::string path = MakeEarlierFile(dir.Path());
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

}  // namespace
