/*
 * Writes a code database with raw SQLite statements instead of the DAO layer. It registers the
 * suite's case-insensitive comparison under the collation name the columns declare, so the indexes
 * can be built and the rows stored. The rows include names that sort differently under SQLite's
 * NOCASE. A deleted piece leaves the AUTOINCREMENT counter above the rows that remain.
 */
#include "tests/support/EarlierSchemaFile.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>

#include "codedb/CodeDatabaseLayout.h"
#include "platform/dao/Win1252.h"

namespace test_support {

// SQLite passes byte lengths, not terminated strings, so each side becomes a string_view of
// exactly la or lb bytes before CompareNoCase.
int EarlierSchemaOrder(void*, int la, const void* a, int lb, const void* b) {
    return dao::detail::CompareNoCase(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                                      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

std::string MakeEarlierCodeDb(const std::string& folder) {
    const std::string path = folder + "/" + codedb::kFileName;
    sqlite3* db = nullptr;
    // A handle can come back even when opening fails, so it is closed before throwing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot make " + path);
    }
    // This is registered before any statement, because the indexes and inserts on JET_NOCASE
    // columns must compare with it.
    sqlite3_create_collation(db, "JET_NOCASE", SQLITE_UTF8, nullptr, &EarlierSchemaOrder);
    // Names are UTF-8 here, as in the file.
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
        "INSERT INTO CodeChunks (Categ, Name, Code) VALUES (1, 'b_x', 'one'), (1, '\xC3\x89t\xC3\xA9', 'two'),"
        " (1, 'BA', 'three'), (2, 'Open', NULL), (1, 'gone', '')",
        "DELETE FROM CodeChunks WHERE Name = 'gone'",  // the counter's high-water mark is above the rows
        "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, '''{MemberName}', 1), (2, 'x', 0)",
        "INSERT INTO CPBuffers (Key, Code) VALUES (0, 'buffer zero')",
    };
    // Statements run in order; the first failure closes the connection and throws with the
    // statement and SQLite's message.
    for (const char* sql : statements) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db);
            sqlite3_close(db);
            throw std::runtime_error(std::string(sql) + ": " + message);
        }
    }
    sqlite3_close(db);
    return path;
}

}  // namespace test_support
