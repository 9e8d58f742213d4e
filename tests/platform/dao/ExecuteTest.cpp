// Execute: Jet's statement forms, bound values, one transaction per statement.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

using dao_test::ErrorOf;

// Counts the rows of Items through a dynaset. `where` is appended right after the table name, so
// it must begin with a space, as in " WHERE Tag = 't1'".
long Count(dao::Database& db, const std::string& where = "") {
    auto rs = db.OpenRecordset("SELECT count(*) AS n FROM Items" + where, dao::dbOpenDynaset);
    return static_cast<long>(rs->Fields("n").Value().AsLong());
}

TEST(Execute, JetFormsAndBoundValues) {
    dao_test::ItemsDb f;
    f.Add("O'Brien", 1);
    f.Add("say \"hi\"", 1);
    f.Add("plain", 2);
    struct Case {
        const char* sql;
        std::vector<dao::Value> params;
        long affected;
    } cases[] = {
        {"UPDATE [Items] SET [Flag] = True WHERE [Grp] = 1", {}, 2},
        {"UPDATE Items SET Note = \"it's\" WHERE Name = 'o''brien'", {}, 1},  // Jet's double-quoted text
        {"UPDATE Items SET Note = ? WHERE Name = ?",
         {dao::Value("x'; DROP TABLE Items; --"), dao::Value("PLAIN")},
         1},
        {"DELETE * FROM Items WHERE Flag = False", {}, 1},
        {"DELETE   *   FROM Items WHERE Name = ?", {dao::Value("SAY \"HI\"")}, 1},
    };
    // The cases run in order on the same three rows. The first sets Flag on both Grp 1 rows, so
    // the fourth deletes only "plain", and the fifth deletes the quoted name, leaving O'Brien
    // alone. Name comparisons ignore letter case, and the bound text with a quote in it is stored
    // as a value: the table is still there afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        f.db->Execute(c.sql, c.params, dao::dbFailOnError);
        EXPECT_EQ(f.db->RecordsAffected(), c.affected);
    }
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("O'Brien"));
    EXPECT_EQ(rs->Fields("Note").Value(), dao::Value("it's"));
    EXPECT_EQ(rs->Fields("Flag").Value(), dao::Value(true));
    EXPECT_EQ(rs->RecordCount(), 1);
}

TEST(Execute, RunsAsOneTransaction) {
    dao_test::ItemsDb f;
    f.Add("a", 1, "t1");
    f.Add("b", 1, "a");
    f.Add("c", 1, "za");
    // The first row changes, then the second one's new Tag collides with the third's: the
    // first change is undone too.
    EXPECT_EQ(ErrorOf([&] { f.db->Execute("UPDATE Items SET Tag = 'z' || Tag", dao::dbFailOnError); }),
              dao::kErrDaoDuplicateKey);
    // The Tags were t1, a and za. 'z' || 'a' makes 'za', which clashes with the third row, so the
    // whole statement is undone: 't1' is still there, and the only 'z' tag is the original 'za'.
    EXPECT_EQ(Count(*f.db, " WHERE Tag = 't1'"), 1);
    EXPECT_EQ(Count(*f.db, " WHERE Tag LIKE 'z%'"), 1);
    // And the file is left with no transaction open: another connection can write.
    auto db2 = dao::OpenDatabase(f.path);
    db2->Execute("DELETE * FROM Items WHERE Tag = 'za'", dao::dbFailOnError);
    // Three rows, less the one db2 deleted.
    EXPECT_EQ(Count(*f.db), 2);
}

TEST(Execute, RefusesWhatIsNotOneActionStatement) {
    dao_test::ItemsDb f;
    f.Add("a");
    struct Case {
        const char* sql;
        std::vector<dao::Value> params;
        long error;
    } cases[] = {
        {"SELECT * FROM Items", {}, dao::kErrDaoSelectNotExecutable},
        {"DELETE FROM Items; DROP TABLE Items", {}, dao::kErrDaoSyntax},  // a second statement never runs
        {"DELETE FROM Nowhere", {}, dao::kErrDaoInputTableNotFound},
        {"DELETE FROM Items WHERE", {}, dao::kErrDaoSyntax},
        {"DELETE FROM Items WHERE Id = ?", {}, dao::kErrDaoInvalidArgument},
        {"DELETE FROM Items WHERE Id = ?", {1, 2}, dao::kErrDaoInvalidArgument},
    };
    // Each statement is refused, including one "?" given zero or two values, and the single row
    // stays in place, as the count below shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ErrorOf([&] { f.db->Execute(c.sql, c.params, dao::dbFailOnError); }), c.error);
    }
    EXPECT_EQ(Count(*f.db), 1);
}

}  // namespace
