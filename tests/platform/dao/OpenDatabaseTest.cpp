// Opening and closing: what is a database, and what happens to objects after Close.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"
#include "tests/support/ChildProcess.h"

namespace {

using dao_test::ErrorOf;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(OpenDatabase, RefusesWhatIsNotADatabaseAndCreatesNothing) {
    test_support::ScratchFolder dir;
    WriteFile(dir / "text.dov", "Hello, this is not a database at all, just some text.\r\n");
    WriteFile(dir / "empty.dov", "");
    std::filesystem::create_directory(dir / "folder.dov");
    ASSERT_EQ(::mkfifo((dir / "pipe.dov").c_str(), 0644), 0);
    struct Case {
        const char* name;
        long error;
    } cases[] = {
        {"missing.dov", dao::kErrDaoFileNotFound},
        {"text.dov", dao::kErrDaoUnrecognizedFormat},
        {"empty.dov", dao::kErrDaoUnrecognizedFormat},  // SQLite would take it for an empty database
        // Something other than a file by the name is said to be that, not taken for a missing file.
        {"folder.dov", dao::kErrDaoNotAFile},
        {"pipe.dov", dao::kErrDaoNotAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { dao::OpenDatabase(dir / c.name); }), c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.dov"));
    EXPECT_EQ(std::filesystem::file_size(dir / "empty.dov"), 0u);
}

TEST(OpenDatabase, MissingFileNamesThePathInTheMessage) {
    try {
        dao::OpenDatabase("/nonexistent-folder/Ziruduzoda.dov");
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3024);
        EXPECT_EQ(e.Description(), "Could not find file '/nonexistent-folder/Ziruduzoda.dov'.");
    }
}

// A file that is there but that the user may not read, or whose folder the user may not enter, is
// refused with the system's reason, never as a missing file.  Root reads anything: as root the
// openings run in a child process as the unprivileged user "nobody".
TEST(OpenDatabase, AFileTheUserMayNotReachIsNotSaidToBeMissing) {
    dao_test::ItemsDb items;
    items.db->Close();
    const std::string folder = items.dir / "locked";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(items.path, folder + "/items.dov");
    std::filesystem::permissions(items.dir.Path(), std::filesystem::perms::all, std::filesystem::perm_options::add);
    std::filesystem::permissions(items.path, std::filesystem::perms::none);
    std::filesystem::permissions(folder, std::filesystem::perms::none);
    const std::string cases[] = {items.path, folder + "/items.dov"};
    constexpr int kCannotTest = 77;
    test_support::ChildProcess child(
        "openings as a user kept out", test_support::ChildProcess::OnStreams([&](std::istream&, std::ostream& out) {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return kCannotTest;
            if (::access(items.path.c_str(), R_OK) == 0) return kCannotTest;
            for (const auto& path : cases) {
                try {
                    dao::OpenDatabase(path);
                    out << "opened\n";
                } catch (const vb::Error& e) {
                    out << e.Number() << " " << e.Description() << "\n";
                }
            }
            return 0;
        }));
    const int status = child.Finish();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::permissions(items.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (status == kCannotTest) GTEST_SKIP() << "no user here is kept from reading a file";
    // The folder that keeps the user out is named: that is what to put right.
    EXPECT_EQ(child.Output(), "3051 Cannot open the file '" + cases[0] + "' (" + std::strerror(EACCES) + ").\n" +
                                  "3051 Cannot open the file '" + cases[1] + "' (" + std::strerror(EACCES) +
                                  ": this user may not search the folder '" + folder + "').\n");
}

TEST(OpenDatabase, CreateDatabaseRefusesAnExistingFile) {
    test_support::ScratchFolder dir;
    WriteFile(dir / "x.dov", "keep me");
    EXPECT_EQ(ErrorOf([&] { dao::CreateDatabase(dir / "x.dov"); }), dao::kErrDaoDatabaseExists);
    std::ifstream in(dir / "x.dov");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

TEST(DatabaseClose, InvalidatesTheDatabaseAndItsRecordsets) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto db = dao::OpenDatabase(f.path);
    auto rs = db->OpenRecordset("Items", dao::dbOpenTable);
    auto dyn = db->OpenRecordset("SELECT * FROM Items", dao::dbOpenDynaset);
    auto field = rs->Fields("Name");
    db->Close();
    EXPECT_FALSE(db->IsOpen());
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"Execute", [&] { db->Execute("DELETE * FROM Items", dao::dbFailOnError); }},
        {"OpenRecordset", [&] { db->OpenRecordset("Items", dao::dbOpenTable); }},
        {"MoveNext", [&] { rs->MoveNext(); }},
        {"Seek", [&] { rs->Seek("=", 1); }},
        {"Field", [&] { field.Value(); }},
        {"AddNew", [&] { rs->AddNew(); }},
        {"RecordCount", [&] { rs->RecordCount(); }},
        {"Dynaset EOF", [&] { dyn->Eof(); }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf(use), dao::kErrDaoObjectInvalid);
    }
    EXPECT_NO_THROW(db->Close());  // twice is harmless
    EXPECT_NO_THROW(rs->Close());
}

TEST(RecordsetClose, OnlyThatRecordsetStops) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto one = f.db->OpenRecordset("Items", dao::dbOpenTable);
    auto two = f.db->OpenRecordset("Items", dao::dbOpenTable);
    one->Close();
    EXPECT_EQ(ErrorOf([&] { one->Fields("Name"); }), dao::kErrDaoObjectInvalid);
    EXPECT_EQ(two->Fields("Name").Value(), dao::Value("a"));
}

TEST(DatabaseClose, ARecordsetThatOutlivesItsDatabaseObjectKeepsWorking) {
    // A Database released without Close: its recordsets still hold the file, as COM references do.
    dao_test::ItemsDb f;
    f.Add("a");
    std::shared_ptr<dao::Recordset> rs;
    {
        auto db = dao::OpenDatabase(f.path);
        rs = db->OpenRecordset("Items", dao::dbOpenTable);
    }
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("a"));
}

}  // namespace
