// The one path of every row write: what the writer read is compared with the file in the write's
// own transaction, with the stock sqlite3 tool as the other program changing the file in between.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "codedb/RowWrite.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SqliteShell.h"

namespace {

using codedb::RowFound;

TEST(RowWrite, WritesOnlyOverTheRowAsReadAndSaysWhatItFoundOtherwise) {
    struct Case {
        const char* name;
        const char* other;  // what the other program does after the writer read the piece
        bool readPresent;   // the writer read piece 1 (else: that there was no piece 2)
        RowFound found;
        const char* stored;  // the pieces afterwards
    } cases[] = {
        {"as read", "", true, RowFound::AsRead, "1|mine\n"},
        {"changed", "UPDATE CodeChunks SET Code = 'theirs' WHERE CodeId = 1;", true, RowFound::Changed, "1|theirs\n"},
        {"deleted", "DELETE FROM CodeChunks WHERE CodeId = 1;", true, RowFound::Deleted, ""},
        {"added where there was none", "INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (2, 1, 'Two', 'theirs');",
         false, RowFound::Changed, "1|read\n2|theirs\n"},
        {"parent deleted", "DELETE FROM Categories;", false, RowFound::ParentDeleted, "1|read\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchFolder dir;
        const std::string path = test_support::CodeDbBuilder(dir.Path()).Category("Loops").Piece(1, "One", "read").Build();
        const auto db = dao::OpenDatabase(path);
        const long id = c.readPresent ? 1 : 2;
        const codedb::RowKey key{"CodeChunks", "CodeId", dao::Value(id)};
        const codedb::RowRead read = codedb::ReadRow(*db, key, {"Code"});
        ASSERT_EQ(read.present, c.readPresent);
        test_support::SqliteShell other(path);
        EXPECT_EQ(other.Run(c.other), "");
        bool written = false;
        const std::optional<codedb::RowKey> parent =
            c.readPresent ? std::nullopt : std::optional(codedb::RowKey{"Categories", "Categ", dao::Value(1L)});
        const auto outcome = codedb::WriteRow(*db, key, read, parent, [&] {
            written = true;
            if (c.readPresent)
                db->Execute("UPDATE CodeChunks SET Code = 'mine' WHERE CodeId = 1");
            else
                db->Execute("INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (2, 1, 'Two', 'mine')");
        });
        EXPECT_EQ(outcome.found, c.found);
        EXPECT_EQ(written, c.found == RowFound::AsRead);
        EXPECT_FALSE(db->InTransaction());
        // What the file holds now comes back, to ask about and to try again over.
        EXPECT_EQ(outcome.now.present, c.found == RowFound::Changed || c.found == RowFound::AsRead);
        if (c.found == RowFound::Changed && c.readPresent) {
            EXPECT_EQ(outcome.now.Field("Code"), dao::Value("theirs"));
        }
        EXPECT_EQ(other.Run("SELECT CodeId, Code FROM CodeChunks ORDER BY CodeId;"), c.stored);
    }
}

// A write that fails inside leaves nothing of itself and raises to the writer.
TEST(RowWrite, AFailingWriteRollsBackAndRaises) {
    test_support::ScratchFolder dir;
    const std::string path = test_support::CodeDbBuilder(dir.Path()).Category("Loops").Build();
    const auto db = dao::OpenDatabase(path);
    EXPECT_THROW(codedb::WriteRow(*db, {}, {}, std::nullopt,
                                  [&] {
                                      db->Execute("INSERT INTO Categories (Name) VALUES ('Two')");
                                      db->Execute("INSERT INTO Categories (Categ, Name) VALUES (1, 'Again')");
                                  }),
                 vb::Error);
    EXPECT_FALSE(db->InTransaction());
    test_support::SqliteShell other(path);
    EXPECT_EQ(other.Run("SELECT Name FROM Categories;"), "Loops\n");
}

}  // namespace
