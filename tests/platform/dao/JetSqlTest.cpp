// Jet's SQL forms as SQLite reads them.
#include <gtest/gtest.h>

#include "platform/dao/JetSql.h"

namespace {

// Jet text becomes SQLite text. DELETE * loses its star, and [names] become double-quoted with
// inner quotes doubled. Double-quoted strings become single-quoted. True and False become 1 and 0
// only as whole words outside strings. An unterminated string passes through as it is.
TEST(JetSql, Translation) {
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"DELETE * FROM CodeChunks WHERE Categ = 12", "DELETE FROM CodeChunks WHERE Categ = 12"},
        {"delete\t*\tfrom x", "delete\tfrom x"},
        {"SELECT * FROM [Code Chunks] WHERE [Key] = 1", "SELECT * FROM \"Code Chunks\" WHERE \"Key\" = 1"},
        {"UPDATE t SET Enabled = True WHERE Enabled = false", "UPDATE t SET Enabled = 1 WHERE Enabled = 0"},
        {"SELECT 'True', \"it's\", 'a''b'", "SELECT 'True', 'it''s', 'a''b'"},
        {"SELECT \"say \"\"hi\"\"\"", "SELECT 'say \"hi\"'"},
        {"SELECT TrueName, x_true, 1e5 FROM t", "SELECT TrueName, x_true, 1e5 FROM t"},
        {"SELECT * FROM [a\"b]", "SELECT * FROM \"a\"\"b\""},
        {"SELECT 'unterminated", "SELECT 'unterminated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(dao::detail::TranslateJetSql(c.jet), c.sqlite);
    }
}

// SELECT must be a whole word, in any letter case. Leading spaces and an opening parenthesis are
// skipped, and empty text is not a SELECT.
TEST(JetSql, SelectIsRecognised) {
    EXPECT_TRUE(dao::detail::IsSelect("  select * from t"));
    EXPECT_TRUE(dao::detail::IsSelect("(SELECT 1)"));
    EXPECT_FALSE(dao::detail::IsSelect("SELECTED"));
    EXPECT_FALSE(dao::detail::IsSelect("Categories"));
    EXPECT_FALSE(dao::detail::IsSelect(""));
}

}  // namespace
