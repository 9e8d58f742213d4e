// The code database connection and the buffers kept in it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "Harness.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"

namespace scrivener_test {
namespace {

// Each test gets its own settings file and add-in folder.
class CodeDatabase : public ::testing::Test {
  protected:
    // The settings file and the app path are pointed into scratch folders, so setting reads and
    // writes and the add-in folder search touch only this test's files. TearDown resets both to
    // empty.
    void SetUp() override {
        registry::SetSettingsFilePath(settings.Path() + "/settings.ini");
        fso::SetAppPath(addinFolder.Path());
    }
    void TearDown() override {
        registry::SetSettingsFilePath("");
        fso::SetAppPath("");
    }
    std::string Setting() { return registry::GetSetting("Quorvane", "Assistants", "CodeDbPath", "<none>"); }
    // The row is found by seeking the Key index of CPBuffers. "<no row>" keeps a missing row
    // distinct from a row whose Code is empty.
    std::string StoredBuffer(const std::string& file, int key) {
        auto rs = dao::OpenDatabase(file)->OpenRecordset("CPBuffers", dao::dbOpenTable);
        rs->SetIndex("Key");
        rs->Seek("=", dao::Value(key));
        return rs->NoMatch() ? "<no row>" : rs->Fields("Code").Value().AsText();
    }

    // Members are built in declaration order, so user exists before scope is given it.
    forms::ScriptedInteraction user;
    forms::InteractionScope scope{user};
    test_support::ScratchFolder settings;
    test_support::ScratchFolder addinFolder;
    // The data folder stands apart from the add-in folder, so a database found there is found only
    // through the stored setting or the file dialog.
    test_support::ScratchFolder dataFolder;
    Harness h{vbide::IdeBuilder().project("P1").build()};
};

TEST_F(CodeDatabase, FirstStartFindsTheFileInTheAddinFolderLoadsBuffersAndStoresTheFolder) {
    test_support::CodeDbBuilder(addinFolder.Path())
        .Buffer(0, "zero")
        .Buffer(9, "nine")
        .Buffer(4, dao::Value())
        .Build();
    h.engine->SetAdditionalCPBuffer(4, "kept");
    h.engine->InitCodeAutomation();
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.g->CodeDbPath(), addinFolder.Path());
    EXPECT_EQ(Setting(), addinFolder.Path());
    EXPECT_EQ(h.engine->AdditionalCPBuffer(0), "zero");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(9), "nine");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(4), "kept");  // a Null leaves the buffer as it was
    EXPECT_EQ(h.engine->AdditionalCPBuffer(5), "");
}

TEST_F(CodeDatabase, StoredFolderIsUsedAndNotWrittenAgain) {
    // Here the file lies only in the data folder, so opening it shows that the stored setting was
    // followed.
    const std::string file = test_support::CodeDbBuilder(dataFolder.Path()).Buffer(2, "two").Build();
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", dataFolder.Path());
    h.engine->InitCodeAutomation();
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.g->CodeDatabase()->Name(), file);
    EXPECT_EQ(h.engine->AdditionalCPBuffer(2), "two");
}

TEST_F(CodeDatabase, StoredFolderWithoutTheFileAndNoAnswerOpensNothingAndKeepsTheSetting) {
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", dataFolder.Path());
    h.engine->SetAdditionalCPBuffer(1, "one");
    // The dialog is cancelled. It must be offered once, starting in the stored folder, and the
    // setting must survive the cancel.
    user.CancelFileDialog();
    h.engine->InitCodeAutomation();
    ASSERT_EQ(user.FileDialogs().size(), 1u);
    EXPECT_EQ(user.FileDialogs()[0].initDir, dataFolder.Path());
    EXPECT_EQ(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.g->CodeDbPath(), "");
    EXPECT_EQ(Setting(), dataFolder.Path());
    h.engine->CloseCodeAutomation();  // nothing to store into
    EXPECT_EQ(h.engine->AdditionalCPBuffer(1), "one");
}

TEST_F(CodeDatabase, CloseStoresEveryBufferUpdatingRowsAndAddingMissingOnes) {
    const std::string file = test_support::CodeDbBuilder(addinFolder.Path()).Buffer(3, "old").Build();
    h.engine->InitCodeAutomation();
    // The text holds quotes, a semicolon and "--", and each must come back verbatim. Row 3 exists
    // and is updated; the other nine rows are added.
    for (int i = 0; i < 10; ++i)
        h.engine->SetAdditionalCPBuffer(i, "text " + std::to_string(i) + " 'x' \"y\"; --");
    h.engine->CloseCodeAutomation();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(StoredBuffer(file, i), "text " + std::to_string(i) + " 'x' \"y\"; --");
    // The database stays open for the other components.
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_TRUE(h.g->CodeDatabase()->IsOpen());
}

// Another program changing rows of CPBuffers while this one runs: the sqlite3 tool, a process of its own.
void OtherProgram(const std::string& file, const std::string& sql) {
    const std::string command = "sqlite3 '" + file + "' \"" + sql + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(CodeDatabase, CloseWritesOnlyTheBuffersCopiedHereAndAsksWhenBothProgramsChangedOne) {
    const std::string file = test_support::CodeDbBuilder(addinFolder.Path())
                                 .Buffer(3, "three")
                                 .Buffer(4, "four")
                                 .Buffer(5, "five")
                                 .Buffer(6, "six")
                                 .Build();
    h.engine->InitCodeAutomation();
    // After this program has loaded the buffers, the other program changes rows 3, 5 and 6 and
    // adds row 7. This program then changes 4, 5 and 6. Rows 5 and 6 are therefore changed on both
    // sides, and those two are the ones asked about.
    OtherProgram(file,
                 "UPDATE CPBuffers SET Code = 'theirs ' || Key WHERE Key IN (3, 5, 6);"
                 "INSERT INTO CPBuffers (Key, Code) VALUES (7, 'theirs 7');");
    h.engine->SetAdditionalCPBuffer(4, "mine 4");
    h.engine->SetAdditionalCPBuffer(5, "mine 5");
    h.engine->SetAdditionalCPBuffer(6, "mine 6");
    // The answers are queued in the order the questions are expected: buffer 5 first, then buffer
    // 6.
    user.AnswerMsgBox(forms::vbNo);   // buffer 5: the database's stays
    user.AnswerMsgBox(forms::vbYes);  // buffer 6: the copy made here goes in
    h.engine->CloseCodeAutomation();

    EXPECT_EQ(StoredBuffer(file, 3), "theirs 3") << "never read here again, never written back";
    EXPECT_EQ(StoredBuffer(file, 4), "mine 4");
    EXPECT_EQ(StoredBuffer(file, 5), "theirs 5");
    EXPECT_EQ(StoredBuffer(file, 6), "mine 6");
    EXPECT_EQ(StoredBuffer(file, 7), "theirs 7");
    // Row 0 did not exist and its buffer was empty; it is still written, as an empty Code.
    EXPECT_EQ(StoredBuffer(file, 0), "") << "a missing row is still added";
    ASSERT_EQ(user.MsgBoxes().size(), 2u);
    EXPECT_NE(user.MsgBoxes()[0].box.prompt.find("buffer 5 was changed in the code database by another program"),
              std::string::npos)
        << user.MsgBoxes()[0].box.prompt;
    // Answering No also replaces the copy held here with the database's text.
    EXPECT_EQ(h.engine->AdditionalCPBuffer(5), "theirs 5");
}

// The page a table's rows start on, as the file's schema says.
long RootPage(const std::string& file, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    const long page = sqlite3_step(st) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return page;
}

// The file behind the setting cannot be opened at start-up: the user is told once, with the real
// reason; the file is never written; a buffer copied meanwhile is listed at the end as not stored.
TEST_F(CodeDatabase, AFileThatIsNoDatabaseOrDamagedIsNamedWithItsReasonAndNeverWritten) {
    // The bytes of a good file are the starting point for the three bad files built next.
    const std::string good = test_support::CodeDbBuilder(dataFolder.Path()).Buffer(1, "one").Build();
    std::string bytes;
    ASSERT_TRUE(fso::ReadFile(good, bytes));
    struct Case {
        const char* reason;
        std::string bytes;
    };
    std::string damaged = bytes;
    // The first 100 bytes (the SQLite file header) are kept and the rest of page 1, which holds
    // the schema, is overwritten with 0xff. The test takes pages to be 4096 bytes.
    for (std::size_t i = 100; i < 4096 && i < damaged.size(); ++i) damaged[i] = '\xff';
    // A page of a table the buffers do not live in overwritten, the file's header and schema whole:
    // only the file's own check finds it.
    std::string damagedInside = bytes;
    // Pages are numbered from 1, so page N spans bytes (N-1)*4096 up to N*4096; page 3, for
    // example, spans 8192 to 12287. Requiring a page above 1 keeps the schema page whole.
    const std::size_t page = static_cast<std::size_t>(RootPage(good, "CodeChunks"));
    ASSERT_GT(page, 1u);
    ASSERT_LE(page * 4096, damagedInside.size());
    for (std::size_t i = (page - 1) * 4096; i < page * 4096; ++i) damagedInside[i] = '\x5a';
    for (const Case& c : {Case{"it is not a database", "Not a database at all, just text.\r\n"},
                          Case{"it is damaged", damaged}, Case{"it is damaged", damagedInside}}) {
        SCOPED_TRACE(c.reason);
        // user is shared across the cases, so the messages from earlier cases are counted first
        // and the new ones are read from that index.
        const std::size_t told = user.MsgBoxes().size();
        Harness run{vbide::IdeBuilder().project("P1").build()};
        // The good file is overwritten with the case's bytes, and the setting points at its
        // folder.
        std::ofstream(good, std::ios::binary | std::ios::trunc) << c.bytes;
        registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", dataFolder.Path());
        run.engine->InitCodeAutomation();
        EXPECT_EQ(run.g->CodeDatabase(), nullptr);
        run.engine->SetAdditionalCPBuffer(2, "copied");  // tries again: the same reason, not told again
        run.engine->CloseCodeAutomation();
        ASSERT_EQ(user.MsgBoxes().size(), told + 2);
        const std::string& first = user.MsgBoxes()[told].box.prompt;
        // rfind with a start of 0 compares only at position 0, which makes it a prefix test.
        EXPECT_EQ(first.rfind("The code database '" + good + "' could not be opened: " + c.reason + ".", 0), 0u)
            << first;
        EXPECT_EQ(user.MsgBoxes()[told + 1].box.prompt, "Copy-and-paste buffers not stored: 2. The code database '" +
                                                            good + "' could not be opened: " + c.reason + ".");
        std::string after;
        ASSERT_TRUE(fso::ReadFile(good, after));
        EXPECT_TRUE(after == c.bytes) << "the file was written";
    }
}

// Whether another connection is kept from reading the file now.
bool ReadingIsLocked(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_BUSY;
}

TEST_F(CodeDatabase, ALockedFileIsToldOnceAndOpenedWhenABufferNeedsIt) {
    const std::string file = test_support::CodeDbBuilder(dataFolder.Path()).Buffer(2, "stored two").Build();
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", dataFolder.Path());
    // Another program holds the file locked: the sqlite3 tool in a transaction of its own.
    FILE* other = ::popen(("sqlite3 '" + file + "' > /dev/null").c_str(), "w");
    ASSERT_NE(other, nullptr);
    // It waits for the lock rather than give up when it meets this test's own probe reading.
    std::fputs(".timeout 5000\nBEGIN EXCLUSIVE;\n", other);
    // Without the flush the commands could stay in this process's buffer, and the lock would never
    // be taken.
    std::fflush(other);
    // Waits up to 500 tries of 10 ms, about five seconds, for the exclusive lock to take hold.
    for (int i = 0; i < 500 && !ReadingIsLocked(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ReadingIsLocked(file));

    h.engine->InitCodeAutomation();  // waits a few seconds for the lock, in vain
    EXPECT_EQ(h.g->CodeDatabase(), nullptr);
    ASSERT_EQ(user.MsgBoxes().size(), 1u);
    EXPECT_EQ(user.MsgBoxes()[0].box.prompt.rfind("The code database '" + file +
                                                      "' could not be opened: it is locked by another program.",
                                                  0),
              0u)
        << user.MsgBoxes()[0].box.prompt;

    // ROLLBACK ends the exclusive transaction and frees the file. pclose waits for the tool to
    // exit and requires exit status 0.
    std::fputs("ROLLBACK;\n", other);
    ASSERT_EQ(::pclose(other), 0);
    // Setting a buffer opens the database now. The buffers stored in it are then loaded, so buffer
    // 2 reads from the file, and no second message follows.
    h.engine->SetAdditionalCPBuffer(1, "copied meanwhile");  // needs the database: opened now
    ASSERT_NE(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(h.engine->AdditionalCPBuffer(2), "stored two");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(1), "copied meanwhile");
    h.engine->CloseCodeAutomation();
    EXPECT_EQ(StoredBuffer(file, 1), "copied meanwhile");
    EXPECT_EQ(StoredBuffer(file, 2), "stored two");
    EXPECT_EQ(user.MsgBoxes().size(), 1u) << "told once";
}

TEST_F(CodeDatabase, SecondInitOpensNothingNewAndReloadsTheBuffers) {
    const std::string file = test_support::CodeDbBuilder(addinFolder.Path()).Buffer(0, "stored").Build();
    h.engine->InitCodeAutomation();
    // The first connection is kept so the second start-up can be checked to reuse it.
    const auto first = h.g->CodeDatabase();
    h.engine->SetAdditionalCPBuffer(0, "changed");
    h.engine->InitCodeAutomation();
    EXPECT_EQ(h.g->CodeDatabase(), first);
    // The second start-up reads the buffers again, so the unsaved "changed" gives way to the
    // stored text.
    EXPECT_EQ(h.engine->AdditionalCPBuffer(0), "stored");
}

TEST_F(CodeDatabase, StoredFolderWithoutTheFileAsksStartingThereAndStoresTheAnswer) {
    const std::string file = test_support::CodeDbBuilder(dataFolder.Path()).Buffer(6, "six").Build();
    // The stored folder does not exist. The dialog still starts there, and the answer's folder
    // replaces both CodeDbPath and the setting.
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", settings.Path() + "/gone");
    user.AnswerFileDialog(file);
    h.engine->InitCodeAutomation();
    EXPECT_EQ(user.FileDialogs().at(0).initDir, settings.Path() + "/gone");
    EXPECT_EQ(h.g->CodeDbPath(), dataFolder.Path());
    EXPECT_EQ(Setting(), dataFolder.Path());
    EXPECT_EQ(h.engine->AdditionalCPBuffer(6), "six");
}

TEST_F(CodeDatabase, NoSettingAndNoFileInTheAddinFolderAsksFromNowhere) {
    // With neither a setting nor a file, the dialog starts from an empty folder. After the cancel
    // no setting is written.
    user.CancelFileDialog();
    h.engine->InitCodeAutomation();
    EXPECT_EQ(user.FileDialogs().at(0).initDir, "");
    EXPECT_EQ(h.g->CodeDatabase(), nullptr);
    EXPECT_EQ(Setting(), "<none>");
}

TEST(Buffers, IndicesOutsideZeroToNineReadEmptyAndIgnoreWrites) {
    auto h = Harness(vbide::IdeBuilder().project("P1").build());
    // Indices outside 0 to 9 ignore writes and read empty; 32767 is tested alongside -1 and 10.
    for (const int index : {-1, 10, 32767}) {
        h.engine->SetAdditionalCPBuffer(index, "x");
        EXPECT_EQ(h.engine->AdditionalCPBuffer(index), "") << index;
    }
    h.engine->SetAdditionalCPBuffer(9, "nine");
    EXPECT_EQ(h.engine->AdditionalCPBuffer(9), "nine");
    // The QUORV buffer is a single buffer with no index, read and written on its own.
    h.engine->SetQUORVCPBuffer("q");
    EXPECT_EQ(h.engine->QUORVCPBuffer(), "q");
}

TEST_F(CodeDatabase, OpeningAndClosingShowTheHourglassAndRestoreThePointer) {
    test_support::CodeDbBuilder(addinFolder.Path()).Buffer(1, "one").Build();
    auto& screen = win::Screen();
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "InitCodeAutomation" : "CloseCodeAutomation");
        // The pointer is reset and the history cleared on each pass. The first entry recorded is
        // then the pointer set during that call, and the final pointer must be vbDefault again.
        screen.MousePointer(win::vbDefault);
        screen.ClearHistory();
        if (opening) {
            h.engine->InitCodeAutomation();
        } else {
            h.engine->CloseCodeAutomation();
        }
        ASSERT_FALSE(screen.MousePointerHistory().empty());
        EXPECT_EQ(screen.MousePointerHistory().front(), win::vbHourglass);
        EXPECT_EQ(screen.MousePointer(), win::vbDefault);
    }
}

}  // namespace
}  // namespace scrivener_test
