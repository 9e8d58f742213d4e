// The layout of "Ziruduzoda.dov" and what the suite's readers and writers rely on in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <functional>

#include "codedb/CodeDatabaseLayout.h"
#include "codedb/UserCodeDatabase.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// Runs the step under vb::TryStep and returns its result, which the tests compare with dao error
// numbers.
long ErrorOf(const std::function<void()>& step) {
    return vb::TryStep(step);
}

// Size is 255 for the text fields and 0 for numeric, boolean and memo fields.
struct FieldSpec {
    const char* name;
    long type;
    long size;
};

struct TableSpec {
    const char* table;
    std::vector<FieldSpec> fields;
    // Index names that SetIndex must accept on the table.
    std::vector<const char*> indexes;
};

// Checks the shipped file and a freshly created one alike.
void ExpectLayout(dao::Database& db) {
    // The four tables in the expected layout. Each field list is in the exact order FieldNames
    // must report.
    const TableSpec tables[] = {
        {"Categories", {{"Categ", dao::dbLong, 0}, {"Name", dao::dbText, 255}}, {"Categ", "Name"}},
        {"CodeChunks",
         {{"CodeId", dao::dbLong, 0},
          {"Categ", dao::dbLong, 0},
          {"Name", dao::dbText, 255},
          {"Code", dao::dbMemo, 0}},
         {"PrimaryKey", "CategName"}},
        {"MacroDefs",
         {{"Key", dao::dbInteger, 0}, {"Code", dao::dbMemo, 0}, {"Enabled", dao::dbBoolean, 0}},
         {"Key"}},
        {"CPBuffers", {{"Key", dao::dbInteger, 0}, {"Code", dao::dbMemo, 0}}, {"Key"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        auto rs = db.OpenRecordset(t.table, dao::dbOpenTable);
        std::vector<std::string> names;
        for (const auto& f : t.fields) {
            names.push_back(f.name);
            EXPECT_EQ(rs->Fields(f.name).Type(), f.type) << f.name;
            EXPECT_EQ(rs->Fields(f.name).Size(), f.size) << f.name;
        }
        // Beyond each field's type and size, the names must match in count and order, so an extra
        // or moved field fails.
        EXPECT_EQ(rs->FieldNames(), names);
        for (const char* index : t.indexes) {
            // Reading Index back after SetIndex confirms that an index of that name exists.
            rs->SetIndex(index);
            EXPECT_EQ(rs->Index(), index);
        }
        // Both the shipped file and a freshly created one must hold no rows.
        EXPECT_EQ(rs->RecordCount(), 0);
    }
}

TEST(CodeDatabase, TheBuildShipsAnEmptyDatabaseWithTheLayout) {
    // The shipped file is looked up in the build's binary directory.
    const std::string shipped = std::string(test_support::BinaryDir()) + "/Ziruduzoda.dov";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    auto db = dao::OpenDatabase(shipped);
    ExpectLayout(*db);
}

TEST(CodeDatabase, CreateMakesTheLayoutAndNeverReplacesAFile) {
    test_support::ScratchFolder dir;
    const std::string path = dir.Path() + "/" + codedb::kFileName;
    codedb::CreateCodeDatabase(path);
    ExpectLayout(*dao::OpenDatabase(path));
    // Creating over an existing file fails with kErrDaoDatabaseExists. Afterwards the folder holds
    // just the one file, so the failed call left nothing behind.
    EXPECT_EQ(ErrorOf([&] { codedb::CreateCodeDatabase(path); }), dao::kErrDaoDatabaseExists);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no leftovers
}

// The user's database is made, copied from the shipped one or made empty, under a name of the
// maker's own first: files of the user's named like that (even as this process would have named
// it) stay as they were.
TEST(CodeDatabase, MakingTheUsersDatabaseLeavesLookAlikeNamesAlone) {
    // true takes the copy from the shipped file in BinaryDir. false passes an empty folder so the
    // database is made empty.
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "copied from the shipped one" : "made empty");
        test_support::ScratchFolder dir;
        const std::string folder = dir.Path() + "/quorvane";
        std::filesystem::create_directories(folder);
        const std::string file = folder + "/" + codedb::kFileName;
        // One look-alike carries this process's pid, so it matches a name the maker could pick for
        // itself.
        const std::vector<std::string> lookAlikes = {file + ".new-" + std::to_string(::getpid()), file + ".new",
                                                     file + ".bak"};
        for (const auto& name : lookAlikes) std::ofstream(name) << "the user's own";
        // XDG_DATA_HOME points at the scratch folder so the database lands in its quorvane folder.
        // The variable is restored, or unset again, before any expectation runs.
        const char* before = std::getenv("XDG_DATA_HOME");
        const std::string saved = before ? before : "";
        ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
        std::string problem;
        const std::string made =
            codedb::PrepareUserCodeDatabase(shipped ? std::string(test_support::BinaryDir()) : std::string(), problem);
        if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
        // PrepareUserCodeDatabase returns the folder it prepared. On a mismatch the problem text
        // is shown.
        EXPECT_EQ(made, folder) << problem;
        ExpectLayout(*dao::OpenDatabase(file));
        for (const auto& name : lookAlikes) {
            std::ifstream in(name);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "the user's own") << name;
        }
        // Four entries are expected: the database plus the three look-alikes.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 4) << "a leftover";
    }
}

TEST(CodeDatabase, NamesTakeDuplicatesAndIdsAreCounters) {
    test_support::ScratchFolder dir;
    auto db = dao::OpenDatabase(test_support::CodeDbBuilder(dir.Path()).Build());
    auto cats = db->OpenRecordset("Categories", dao::dbOpenTable);
    auto chunks = db->OpenRecordset("CodeChunks", dao::dbOpenTable);
    std::vector<long> ids;
    // Each round adds a category with the same name and two pieces with the same category and
    // name. None of them is refused, so names carry no unique rule.
    for (int i = 0; i < 2; ++i) {
        cats->AddNew();
        cats->Fields("Name") = "New category";
        cats->Update();
        // SetBookmark to LastModified moves onto the new row to read its counter id, which comes
        // out 1, then 2.
        cats->SetBookmark(cats->LastModified());
        ids.push_back(static_cast<long>(cats->Fields("Categ").Value().AsLong()));
        chunks->AddNew();
        chunks->Fields("Categ") = ids.back();
        chunks->Fields("Name") = "New code";
        chunks->Update();
        chunks->AddNew();
        chunks->Fields("Categ") = ids.back();
        chunks->Fields("Name") = "New code";
        chunks->Update();
    }
    EXPECT_EQ(ids, (std::vector<long>{1, 2}));
    EXPECT_EQ(chunks->RecordCount(), 4);
    // Writing the counter field Categ is refused. CancelUpdate then drops the pending AddNew.
    EXPECT_EQ(ErrorOf([&] {
                  cats->AddNew();
                  cats->Fields("Categ") = 9;
              }),
              dao::kErrDaoFieldNotUpdatable);
    cats->CancelUpdate();
    cats->AddNew();
    // Wider than the field: refused, not cut.
    EXPECT_EQ(ErrorOf([&] { cats->Fields("Name") = std::string(256, 'x'); }), dao::kErrDaoFieldTooSmall);
    // After the refused write, Name is still Null rather than holding a cut-down value.
    EXPECT_TRUE(cats->Fields("Name").Value().IsNull());
}

TEST(CodeDatabase, KeyedTablesHoldOneRowPerKey) {
    test_support::ScratchFolder dir;
    auto db =
        dao::OpenDatabase(test_support::CodeDbBuilder(dir.Path()).Macro(65, "", false).Buffer(0, "x").Build());
    for (const char* table : {"MacroDefs", "CPBuffers"}) {
        SCOPED_TRACE(table);
        auto rs = db->OpenRecordset(table, dao::dbOpenTable);
        rs->AddNew();
        // Rows with MacroDefs key 65 and CPBuffers key 0 already exist, so Update refuses a second
        // row with that key.
        rs->Fields("Key") = std::string(table) == "MacroDefs" ? 65 : 0;
        EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::kErrDaoDuplicateKey);
        rs->CancelUpdate();
        rs->AddNew();
        EXPECT_EQ(ErrorOf([&] { rs->Update(); }), dao::kErrDaoRequired);  // a row needs its key
        rs->CancelUpdate();
        rs->AddNew();
        // 40000 is above the 32767 that a dbInteger field holds, so the assignment itself
        // overflows.
        EXPECT_EQ(ErrorOf([&] { rs->Fields("Key") = 40000; }), dao::kErrDaoOverflow);
        rs->CancelUpdate();
    }
}

TEST(CodeDbBuilder, BuildsTheRowsTheReadersSee) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::CodeDbBuilder(dir.Path())
                                 .Category("Strings")
                                 .Category("Files")
                                 .Piece(1, "Trim all", "Sub TrimAll()\r\nEnd Sub\r\n")
                                 .Piece(2, "Open", dao::Value())
                                 .Piece(2, "\311crire", "")
                                 .Macro(65, "' {MemberName}", true)
                                 .Macro(165, "", false)
                                 .Buffer(3, "x = 1")
                                 .Build();
    // Build writes the database file into the given folder and returns its path.
    EXPECT_EQ(path, dir.Path() + "/Ziruduzoda.dov");
    auto db = dao::OpenDatabase(path);

    auto chunks = db->OpenRecordset("CodeChunks", dao::dbOpenTable);
    chunks->SetIndex("CategName");
    // Piece ids count up from 1 in the order added, so the third piece has CodeId 3 and keeps its
    // empty code.
    chunks->Seek("=", 2, "\351CRIRE");
    ASSERT_FALSE(chunks->NoMatch());
    EXPECT_EQ(chunks->Fields("CodeId").Value(), dao::Value(3));
    EXPECT_EQ(chunks->Fields("Code").Value(), dao::Value(""));
    // "open" finds the piece named "Open", so the CategName seek ignores letter case. Its absent
    // code reads back as Null.
    chunks->Seek("=", 2, "open");
    ASSERT_FALSE(chunks->NoMatch());
    EXPECT_TRUE(chunks->Fields("Code").Value().IsNull());

    // The ? is bound to 1, so only category 1's single piece comes back.
    auto pieces =
        db->OpenRecordset("SELECT * FROM CodeChunks WHERE Categ = ?", dao::dbOpenDynaset, {dao::Value(1)});
    EXPECT_EQ(pieces->RecordCount(), 1);
    EXPECT_EQ(pieces->Fields("Name").Value(), dao::Value("Trim all"));

    auto macros = db->OpenRecordset("MacroDefs", dao::dbOpenTable);
    macros->SetIndex("Key");
    macros->Seek("=", 65);
    ASSERT_FALSE(macros->NoMatch());
    EXPECT_EQ(macros->Fields("Enabled").Value(), dao::Value(true));
    macros->Seek("=", 165);
    EXPECT_EQ(macros->Fields("Enabled").Value(), dao::Value(false));

    auto buffers = db->OpenRecordset("CPBuffers", dao::dbOpenTable);
    buffers->SetIndex("Key");
    buffers->Seek("=", 3);
    EXPECT_EQ(buffers->Fields("Code").Value(), dao::Value("x = 1"));
    // Buffer 4 was never built, so the seek sets NoMatch.
    buffers->Seek("=", 4);
    EXPECT_TRUE(buffers->NoMatch());
}

TEST(CodeDatabase, DeletingACategoryByTheWindowsStatements) {
    test_support::ScratchFolder dir;
    auto db = dao::OpenDatabase(test_support::CodeDbBuilder(dir.Path())
                                    .Category("A")
                                    .Category("B")
                                    .Piece(1, "x", "")
                                    .Piece(2, "y", "")
                                    .Build());
    // Pieces are deleted before their category. dbFailOnError makes either statement raise an
    // error if it fails.
    db->Execute("DELETE * FROM CodeChunks WHERE Categ = ?", {dao::Value(1)}, dao::dbFailOnError);
    db->Execute("DELETE * FROM Categories WHERE Categ = ?", {dao::Value(1)}, dao::dbFailOnError);
    auto cats = db->OpenRecordset("Categories", dao::dbOpenTable);
    cats->SetIndex("Categ");
    // On the Categ index the table recordset starts at the first remaining row, which is B once A
    // is gone.
    EXPECT_EQ(cats->Fields("Name").Value(), dao::Value("B"));
    EXPECT_EQ(cats->RecordCount(), 1);
    // Only piece y remains.
    EXPECT_EQ(db->OpenRecordset("CodeChunks")->RecordCount(), 1);
}

}  // namespace
