// The import passes: what each source adds, replaces and leaves, the question before differing
// code is replaced, and what a failing step leaves behind.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <utility>

#include "CarryoverFixture.h"
#include "carryover/ErrorReportBox.h"
#include "carryover/ImportEngine.h"
#include "platform/vb/RunEnding.h"
#include "tests/support/SqliteShell.h"

namespace {

using carryover::ErrorReportBox;
using carryover::ImportEngine;
using carryover_test::Buffers;
using carryover_test::Categories;
using carryover_test::Macro;
using carryover_test::Macros;
using carryover_test::Pieces;
using dao::Value;

struct Question {
    std::string initCode, finalCode, keyText;
    bool noKey;
    bool operator==(const Question&) const = default;
};

class ImportEngineTest : public carryover_test::CarryoverTest {
protected:
    // Runs the import as the window's "&Start Importing" does, under its error report box.
    bool Import(const std::string& source, const std::string& target) {
        // Returns what carryover::Procedure returns. The abort and failed-opening tests below
        // expect false; every other test here expects true.
        return carryover::Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
            // The callback records each question before it answers, so a question the test did not
            // expect still shows up in asked when the expectations compare it.
            ImportEngine engine(e, [this](const std::string& t, const std::string& n, const std::string& key,
                                          bool noKey) {
                asked.push_back({t, n, key, noKey});
                // When no answer is queued, the test fails and the question is answered No, so the
                // import keeps going instead of reading an empty deque.
                EXPECT_FALSE(answers.empty()) << "an unexpected question about " << key;
                if (answers.empty()) return false;
                const bool yes = answers.front();
                answers.pop_front();
                return yes;
            });
            // OnPass gets one summary per pass. With a database source the four passes are, in
            // order: macros, buffers, categories, pieces. The reasons test shows this order: hot
            // keys at 0, buffer numbers at 1, a nameless category at 2, a missing category at 3.
            // From the old settings only the first two passes run.
            engine.OnPass([this](const ImportEngine::PassSummary& s) { passes.push_back(s); });
            // An empty source picks the old-settings import. Any other source names the folder of
            // a database to import from.
            if (source.empty())
                engine.ImportFromSettings(target);
            else
                engine.ImportFromDatabase(source, target);
        });
    }

    std::vector<Question> asked;
    // Consumed front first, one answer per question. A test that queues two answers expects
    // exactly two questions.
    std::deque<bool> answers;
    std::vector<ImportEngine::PassSummary> passes;
};

// Keys 65 to 90 name Ctrl+Shift+A to Z, and 165 to 190 name Ctrl+Alt+A to Z. The cases 64, 91, 164
// and 191 sit just outside those ranges and name nothing; for example, 165 gives "Ctrl+Alt+A" and
// 164 gives "".
TEST(HotKeyName, NamesOnlyTheHotKeysOfTheKeyTable) {
    const std::pair<long, const char*> cases[] = {
        {65, "Ctrl+Shift+A"}, {90, "Ctrl+Shift+Z"}, {165, "Ctrl+Alt+A"}, {190, "Ctrl+Alt+Z"},
        {64, ""},  {91, ""},  {164, ""}, {191, ""}, {300, ""}, {-1, ""}, {0, ""},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(carryover::HotKeyName(key), name) << key;
}

// Leading digits and &H text are read as numbers, and only values that round to 1 enable. The
// halves round to even: 1.5 becomes 2, 0.5 becomes 0 and 2.5 becomes 2, so all three fail, while
// 1.4 and 0.51 both become 1 and pass. "True", "" and "-1" never enable.
TEST(UseValue, OnlyAValueThatRoundsToOneEnables) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {"1.4", true}, {" 1", true},  {"1abc", true}, {"&H1", true}, {"0.51", true},
        {"1.5", false}, {"0.5", false}, {"2.5", false}, {"0", false},   {"-1", false}, {"True", false},
        {"", false},    {"2", false},
    };
    for (const auto& [use, on] : cases) EXPECT_EQ(carryover::UseValueEnables(use), on) << "\"" << use << "\"";
}

// Blank or whitespace-only folders name no file. Backslashes become slashes, and exactly one slash
// comes before the file name: "\\data\\db" gives "/data/db/Ziruduzoda.dov", and "/" gives
// "/Ziruduzoda.dov".
TEST(DatabaseFolders, EmptyFoldersNameNoFileAndPathsAreNormalised) {
    EXPECT_EQ(carryover::DatabaseFile(""), "");
    EXPECT_EQ(carryover::DatabaseFile("  "), "");
    EXPECT_EQ(carryover::DatabaseFile("/data/db/"), "/data/db/Ziruduzoda.dov");
    EXPECT_EQ(carryover::DatabaseFile("/"), "/Ziruduzoda.dov");
    EXPECT_EQ(carryover::DatabaseFile("\\data\\db"), "/data/db/Ziruduzoda.dov");
}

// The old settings name all 21 keys and 10 buffers only where the user stored code: a key without
// code is no row of theirs, neither stored nor counted, whatever the target holds.
TEST_F(ImportEngineTest, OldSettingsBringOnlyTheMacrosAndBuffersThatHaveCode) {
    // The target already holds macro 69 and buffer 5. The empty old values for 69 and buffer 5
    // must leave those rows exactly as they are.
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) { b.Macro(69, "' E", true).Buffer(5, "five"); });
    Old("65", "' macro A\r\nDebug.Print 1");
    Old("Use65", "1");
    Old("66", "");
    Old("Use66", "1");  // switched on, but no code
    Old("68", "' D");   // no Use value: added switched off
    Old("67", "' C is the IDE's");
    Old("69", "");      // the target's own row stays as it is
    Old("AdditionalCPBuffer3", "x = 1");
    Old("AdditionalCPBuffer5", "");
    ASSERT_TRUE(Import("", target));

    const auto macros = Macros(target);
    std::vector<long> keys;
    for (const auto& [k, m] : macros) keys.push_back(k);
    // The keys come back in map order. 65 and 68 come from the settings and 69 from the target. 66
    // (switched on but empty) and 67 are absent, and since pass 0 counts nothing as skipped, 67 is
    // not read as a key at all.
    EXPECT_EQ(keys, (std::vector<long>{65, 68, 69}));
    EXPECT_EQ(macros.at(65), (Macro{Value("' macro A\r\nDebug.Print 1"), true}));
    EXPECT_EQ(macros.at(68), (Macro{Value("' D"), false}));
    EXPECT_EQ(macros.at(69), (Macro{Value("' E"), true}));
    const auto buffers = Buffers(target);
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers.at(3), Value("x = 1"));
    EXPECT_EQ(buffers.at(5), Value("five"));
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(passes.size(), 2u);
    // Pass 0 adds 65 and 68, so it counts 2. Pass 1 adds buffer 3, so it counts 1. The empty
    // values of 66, 69 and buffer 5 count as neither same nor skipped.
    EXPECT_EQ((std::vector<long>{passes[0].added, passes[0].same, passes[0].skipped}), (std::vector<long>{2, 0, 0}));
    EXPECT_EQ((std::vector<long>{passes[1].added, passes[1].same, passes[1].skipped}), (std::vector<long>{1, 0, 0}));
    EXPECT_TRUE(passes[0].stored && passes[1].stored);
}

// The conflict rule on an existing row: asked only when both codes are there and differ.
TEST_F(ImportEngineTest, AnExistingRowIsReplacedAsTheConflictRuleSays) {
    // targetCode is a Value so that Null can be tested. noConfirmation is the NoConfirmation
    // setting to store, or nullptr to store none. expected describes macro 65, and its code is
    // also what buffer 4 must hold.
    struct Case {
        const char* name;
        Value targetCode;
        const char* sourceCode;
        std::deque<bool> answers;
        const char* noConfirmation;
        Macro expected;
        bool asked;
    };
    // Differing non-empty codes are asked about unless NoConfirmation is set, in which case they
    // are replaced silently. The comparison minds letter case, so "New" against "new" asks. Equal
    // code is not asked about, but Enabled is copied from the source. An empty or Null target is
    // filled without a question. An empty source replaces nothing, and Enabled stays as the target
    // had it.
    const Case cases[] = {
        {"differing, Yes", Value("old"), "new", {true}, nullptr, {Value("new"), true}, true},
        {"differing, No", Value("old"), "new", {false}, nullptr, {Value("old"), false}, true},
        {"differing, don't ask again", Value("old"), "new", {}, "1", {Value("new"), true}, false},
        {"letter case differs", Value("New"), "new", {false}, nullptr, {Value("New"), false}, true},
        {"equal: on/off copied", Value("same"), "same", {}, nullptr, {Value("same"), true}, false},
        {"empty target", Value(""), "new", {}, nullptr, {Value("new"), true}, false},
        {"absent target code", Value(), "new", {}, nullptr, {Value("new"), true}, false},
        {"empty source: never emptied", Value("old"), "", {}, nullptr, {Value("old"), false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Old settings of their own for each case (a file removed under the store would count as
        // another program's reset of the keys it held).
        registry::SetSettingsFilePath(dir_.Path() + "/settings" + std::to_string(&c - cases) + ".ini");
        const auto target = Database(std::string("t") + std::to_string(&c - cases), [&](test_support::CodeDbBuilder& b) {
            b.Macro(65, c.targetCode, false).Buffer(4, c.targetCode);
        });
        if (c.noConfirmation) registry::SaveSetting("Quorvane", "Carryover", "NoConfirmation", c.noConfirmation);
        Old("65", c.sourceCode);
        Old("Use65", "1");
        Old("AdditionalCPBuffer4", c.sourceCode);
        asked.clear();
        // Each answer is queued twice: first for macro 65, then for buffer 4. This matches the two
        // questions expected below, in that order.
        answers = c.answers;
        // The buffer gets the same answer as the macro.
        for (bool a : c.answers) answers.push_back(a);
        ASSERT_TRUE(Import("", target));
        EXPECT_EQ(Macros(target).at(65), c.expected);
        EXPECT_EQ(Buffers(target).at(4), c.expected.code);
        if (c.asked) {
            // A Null target code would appear in the question as empty text.
            const std::string t = c.targetCode.IsNull() ? "" : c.targetCode.AsText();
            // The buffer's question uses the buffer number as its key name, so buffer 4 is
            // Ctrl+Shift+4.
            EXPECT_EQ(asked, (std::vector<Question>{{t, c.sourceCode, "Ctrl+Shift+A", false},
                                                    {t, c.sourceCode, "Ctrl+Shift+4", false}}));
        } else {
            EXPECT_TRUE(asked.empty());
        }
    }
}

// While the question about Ctrl+Shift+A is open, another program (the stock sqlite3 tool) writes
// the target: its write is not kept waiting, and the code it stored in the row asked about is asked
// about in its turn before anything replaces it.
TEST_F(ImportEngineTest, ARowChangedWhileItsQuestionIsOpenIsAskedAboutAgain) {
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old", true); });
    Old("65", "new");
    Old("Use65", "1");
    // A second connection to the same target file, used to write it while the engine's question is
    // still open.
    test_support::SqliteShell other(target + "/Ziruduzoda.dov");
    bool first = true;
    const bool done = carryover::Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
        ImportEngine engine(e, [&](const std::string& t, const std::string& n, const std::string& key, bool noKey) {
            asked.push_back({t, n, key, noKey});
            // std::exchange makes the outside write happen only at the first question. The second
            // question, about "theirs", is answered Yes with nothing written.
            if (std::exchange(first, false)) {
                // Run returns the tool's output, and empty output means both statements went
                // through.
                EXPECT_EQ(other.Run("UPDATE MacroDefs SET Code = 'theirs' WHERE Key = 65;"
                                    "INSERT INTO CPBuffers (Key, Code) VALUES (3, 'theirs 3');"),
                          "");
            }
            return true;
        });
        engine.ImportFromSettings(target);
    });
    ASSERT_TRUE(done);
    // Both questions are answered Yes. The first was asked over "old", the second over the code
    // the other program stored, and only after that second Yes does "new" replace it.
    EXPECT_EQ(asked, (std::vector<Question>{{"old", "new", "Ctrl+Shift+A", false},
                                            {"theirs", "new", "Ctrl+Shift+A", false}}));
    EXPECT_EQ(Macros(target).at(65), (Macro{Value("new"), true}));
    // The settings hold no buffer 3, so the row the other program inserted stays.
    EXPECT_EQ(Buffers(target).at(3), Value("theirs 3"));
}

// Between a question and the pass's write, another program (the stock sqlite3 tool) deletes what the
// question was about: a macro row (the import then adds the source's, as for any row the target
// lacks), or the category of a piece (its pieces are skipped with the reason; none is stored under a
// category that is gone).
TEST_F(ImportEngineTest, ARowOrItsCategoryDeletedWhileAQuestionIsOpenIsPlannedAgain) {
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Category("Strings").Piece(1, "Trim", "new trim").Piece(1, "Pad", "pad").Macro(65, "new A", true);
    });
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) {
        b.Category("Strings").Piece(1, "Trim", "old trim").Macro(65, "old A", false);
    });
    test_support::SqliteShell other(target + "/Ziruduzoda.dov");
    const bool done = carryover::Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
        ImportEngine engine(e, [&](const std::string& t, const std::string& n, const std::string& key, bool noKey) {
            asked.push_back({t, n, key, noKey});
            // An empty key marks a piece's question. At that question every piece and category is
            // deleted; at the macro's question only macro 65 is deleted. Every answer is No
            // (keep).
            EXPECT_EQ(other.Run(key.empty() ? "DELETE FROM CodeChunks; DELETE FROM Categories;"
                                            : "DELETE FROM MacroDefs WHERE Key = 65;"),
                      "");
            return false;
        });
        engine.OnPass([this](const ImportEngine::PassSummary& s) { passes.push_back(s); });
        engine.ImportFromDatabase(source, target);
    });
    ASSERT_TRUE(done);
    EXPECT_EQ(asked, (std::vector<Question>{{"old A", "new A", "Ctrl+Shift+A", false},
                                            {"old trim", "new trim", "", true}}));
    // Although the answer was keep, the row had gone, so the pass planned again adds the source's
    // row with its code and Enabled true.
    EXPECT_EQ(Macros(target).at(65), (Macro{Value("new A"), true}));
    EXPECT_TRUE(Categories(target).empty());
    EXPECT_TRUE(Pieces(target).empty()) << "no piece under a category that is gone";
    EXPECT_EQ(test_support::SqliteShell(target + "/Ziruduzoda.dov").Run("SELECT count(*) FROM CodeChunks;"), "0\n");
    // Pass 0 counts the macro as added, not kept. Pass 3 skips both Trim and Pad because their
    // category is gone.
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[0].added, 1);
    EXPECT_EQ(passes[0].kept, 0);
    EXPECT_EQ(passes[3].skipped, 2);
    // UnusableText builds " (count: reason, ...)" from the pass's unusable list, with a leading
    // space.
    EXPECT_EQ(ImportEngine::UnusableText(passes[3]), " (2: category not in the target)");
}

// The same from the old settings, where the question names the key whether or not the row is there:
// the answer Keep is about a row that is gone, and the pass is planned again.
TEST_F(ImportEngineTest, AKeptRowAnotherProgramDeletedIsAddedAsAnyMissingRow) {
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) { b.Macro(65, "old", true); });
    Old("65", "new");
    Old("Use65", "1");
    test_support::SqliteShell other(target + "/Ziruduzoda.dov");
    const bool done = carryover::Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
        ImportEngine engine(e, [&](const std::string& t, const std::string& n, const std::string& key, bool noKey) {
            asked.push_back({t, n, key, noKey});
            EXPECT_EQ(other.Run("DELETE FROM MacroDefs WHERE Key = 65;"), "");
            return false;
        });
        engine.OnPass([this](const ImportEngine::PassSummary& s) { passes.push_back(s); });
        engine.ImportFromSettings(target);
    });
    ASSERT_TRUE(done);
    // Only one question is asked. The pass planned again finds no row and adds "new" without
    // asking.
    EXPECT_EQ(asked, (std::vector<Question>{{"old", "new", "Ctrl+Shift+A", false}}));
    EXPECT_EQ(Macros(target).at(65), (Macro{Value("new"), true}));
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes[0].added, 1);
    EXPECT_EQ(passes[0].kept, 0);
}

// Pieces may share a name: two of the source's that meet the same row of the target are one row to
// the pass (the second is asked about over the first), however often the pass is written.
TEST_F(ImportEngineTest, SourceRowsMeetingOneTargetRowSeeWhatThePassWroteBefore) {
    // "Strings" and "strings" both meet the target's one category. So Dup, dup and Dup all meet
    // one target piece.
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Category("Strings").Category("strings").Piece(1, "Dup", "first").Piece(2, "dup", "second").Piece(1, "Dup", "third");
    });
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) { b.Category("Strings"); });
    answers = {true, false};
    ASSERT_TRUE(Import(source, target));
    // Trace: "first" is added without a question. "second" is asked over "first", answered Yes and
    // replaces it. "third" is asked over "second", answered No and is kept out. That gives added
    // 1, replaced 1, kept 1.
    EXPECT_EQ(asked, (std::vector<Question>{{"first", "second", "", true}, {"second", "third", "", true}}));
    // The stored row keeps the first piece's name "Dup" and the code "second".
    EXPECT_EQ(Pieces(target), (std::map<std::string, Value>{{"Strings/Dup", Value("second")}}));
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[3].added, 1);
    EXPECT_EQ(passes[3].replaced, 1);
    EXPECT_EQ(passes[3].kept, 1);
}

TEST_F(ImportEngineTest, AnotherDatabaseBringsMacrosBuffersCategoriesAndPieces) {
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Category("Strings")  // 1
            .Category("strings")  // 2: the same name to the target's index
            .Category("Files")    // 3
            .Piece(1, "Trim", "new trim")
            .Piece(2, "Pad", "pad")
            .Piece(3, "Open", Value())        // no code: added without code
            .Piece(9, "Orphan", "no category")  // its category is gone: skipped
            .Piece(1, "Empty", "")
            .Macro(65, "' A", true)
            .Macro(165, "' alt A", true)
            .Macro(300, "' not a hot key", true)
            .Buffer(0, "b0")
            .Buffer(7, "b7");
    });
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) {
        b.Category("STRINGS")
            .Piece(1, "Trim", "old trim")
            .Piece(1, "Empty", "kept")
            .Macro(165, "' old alt A", false)
            .Macro(300, "' old", false)
            .Buffer(0, "");
    });
    // Two Yes answers are queued: one for macro 165 and one for piece Trim. The asked check below
    // confirms there are no other questions.
    answers = {true, true};
    ASSERT_TRUE(Import(source, target));

    // Macro 65 and buffer 7 are new, and buffer 0's target code is empty, so none of them is asked
    // about. Key 300 is no hot key, so it is never compared.
    EXPECT_EQ(asked, (std::vector<Question>{{"' old alt A", "' alt A", "Ctrl+Alt+A", false},
                                            {"old trim", "new trim", "", true}}));
    const auto macros = Macros(target);
    EXPECT_EQ(macros.at(65), (Macro{Value("' A"), true}));
    EXPECT_EQ(macros.at(165), (Macro{Value("' alt A"), true}));
    EXPECT_EQ(macros.at(300), (Macro{Value("' old"), false})) << "no hot key: never imported";
    EXPECT_EQ(Buffers(target), (std::map<long, Value>{{0, Value("b0")}, {7, Value("b7")}}));
    // Both "Strings" and "strings" map onto the target's "STRINGS", so only Files is added. That
    // is why pass 2 counts added 1 and same 2.
    EXPECT_EQ(Categories(target), (std::vector<std::string>{"STRINGS", "Files"}));
    // Pieces from both spellings land under STRINGS. Empty keeps "kept" because an empty source
    // never replaces. Open is added with Null code. Orphan's category 9 does not exist.
    EXPECT_EQ(Pieces(target), (std::map<std::string, Value>{{"STRINGS/Trim", Value("new trim")},
                                                            {"STRINGS/Empty", Value("kept")},
                                                            {"STRINGS/Pad", Value("pad")},
                                                            {"Files/Open", Value()}}));
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[3].skipped, 1) << "the orphan piece";
    EXPECT_EQ(passes[3].same, 1) << "an empty source code leaves the target's as it is";
    EXPECT_EQ(passes[3].kept, 0);
    EXPECT_EQ(passes[2].added, 1);
    EXPECT_EQ(passes[2].same, 2);
}

TEST_F(ImportEngineTest, RowsTheSuiteCannotUseAreSkippedWithTheirReasonAndTheImportGoesOn) {
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        b.Category("")            // 1: no name
            .Category("Strings")  // 2
            .Piece(1, "In the nameless", "x")
            .Piece(2, "", "no name")
            .Piece(2, "Trim", "trim")
            .Macro(-5, "' minus five", true)
            .Macro(32767, "' far out", true)
            .Macro(67, "' Ctrl+Shift+C is the IDE's", true)
            .Macro(66, "' B", true)
            .Buffer(99, "b99")
            .Buffer(-1, "b-1")
            .Buffer(9, "b9");
    });
    const auto target = Database("target");
    ASSERT_TRUE(Import(source, target));
    EXPECT_TRUE(script_.MsgBoxes().empty()) << "skipping is no error";

    EXPECT_EQ(Macros(target), (std::map<long, Macro>{{66, Macro{Value("' B"), true}}}));
    EXPECT_EQ(Buffers(target), (std::map<long, Value>{{9, Value("b9")}}));
    EXPECT_EQ(Categories(target), (std::vector<std::string>{"Strings"}));
    EXPECT_EQ(Pieces(target), (std::map<std::string, Value>{{"Strings/Trim", Value("trim")}}));

    using Reasons = std::vector<std::pair<std::string, long>>;
    ASSERT_EQ(passes.size(), 4u);
    // Keys -5, 32767 and 67 share one reason, so this import does not take 67 either.
    EXPECT_EQ(passes[0].unusable, (Reasons{{"key outside the hot keys", 3}}));
    // Buffers 99 and -1 lie outside 0 to 9, and buffer 9 is imported.
    EXPECT_EQ(passes[1].unusable, (Reasons{{"buffer number outside 0 to 9", 2}}));
    EXPECT_EQ(passes[2].unusable, (Reasons{{"no name", 1}}));
    // The nameless category is never created, so its piece has no category. The piece named "" has
    // no name.
    EXPECT_EQ(passes[3].unusable, (Reasons{{"no category", 1}, {"no name", 1}}));
    EXPECT_EQ(passes[3].skipped, 2);
    // Skipped rows do not stop a pass from being stored.
    for (const auto& p : passes) EXPECT_TRUE(p.stored) << p.name;
    EXPECT_EQ(ImportEngine::UnusableText(passes[3]), " (1: no category, 1: no name)");
    // A summary with nothing unusable gives empty text, with no parentheses.
    EXPECT_EQ(ImportEngine::UnusableText(ImportEngine::PassSummary{}), "");
}

TEST_F(ImportEngineTest, IgnoringARowThatCannotBeReadSkipsItWhole) {
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        // Macro 66's Null code raises error 94 when the pass reads it, and the error box is
        // answered Ignore.
        b.Macro(65, "first", true).Macro(66, Value(), true).Macro(68, "third", false);
    });
    const auto target = Database("target", [](test_support::CodeDbBuilder& b) { b.Macro(66, "keep", false); });
    script_.AnswerMsgBox(forms::vbIgnore);
    ASSERT_TRUE(Import(source, target));
    const auto macros = Macros(target);
    // Ignore skips the whole row, so the target's 66 keeps both its code and its Enabled false.
    EXPECT_EQ(macros.at(66), (Macro{Value("keep"), false})) << "nothing of the row before it";
    EXPECT_EQ(macros.at(65), (Macro{Value("first"), true}));
    EXPECT_EQ(macros.at(68), (Macro{Value("third"), false}));
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_NE(script_.MsgBoxes()[0].box.prompt.find("Error 94: Invalid use of Null"), std::string::npos);
    EXPECT_EQ(passes[0].skipped, 1);
}

TEST_F(ImportEngineTest, AbortKeepsThePassesBeforeAndNothingOfTheAbortedOne) {
    const auto source = Database("source", [](test_support::CodeDbBuilder& b) {
        // Buffer 1's Null code fails in the second pass, after buffer 0 has been handled in the
        // same pass. The box is answered Abort.
        b.Macro(65, "' A", true).Buffer(0, "b0").Buffer(1, Value()).Category("Strings");
    });
    const auto target = Database("target");
    script_.AnswerMsgBox(forms::vbAbort);
    EXPECT_FALSE(Import(source, target));
    // The macro pass was stored before the failure. The buffer pass is dropped whole, including
    // buffer 0, and the category pass never runs.
    EXPECT_EQ(Macros(target).size(), 1u) << "the macro pass was stored";
    EXPECT_TRUE(Buffers(target).empty()) << "buffer 0 went with its pass";
    EXPECT_TRUE(Categories(target).empty()) << "no pass after the abort";
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].stored);
    EXPECT_FALSE(passes[1].stored);
}

TEST_F(ImportEngineTest, RetryOnAMissingDatabaseAsksAgainEachTime) {
    // The folder holds no database, so opening it raises error 3024.
    const auto target = Folder("empty");
    script_.AnswerMsgBox(forms::vbRetry);
    script_.AnswerMsgBox(forms::vbRetry);
    script_.AnswerMsgBox(forms::vbAbort);
    // Each Retry repeats the opening and shows the same error box again. The third box is answered
    // Abort, which makes three boxes in all.
    EXPECT_FALSE(Import("", target));
    ASSERT_EQ(script_.MsgBoxes().size(), 3u);
    for (const auto& m : script_.MsgBoxes()) EXPECT_EQ(m.box.prompt.rfind("Error 3024: ", 0), 0u) << m.box.prompt;
}

TEST_F(ImportEngineTest, IgnoringAFailedOpeningMakesTheNextStepFailToo) {
    const auto target = Folder("empty");
    // After Ignore there is no opened database to work on, so the following step fails with error
    // 91. That box is answered Abort.
    script_.AnswerMsgBox(forms::vbIgnore);
    script_.AnswerMsgBox(forms::vbAbort);
    EXPECT_FALSE(Import("", target));
    ASSERT_EQ(script_.MsgBoxes().size(), 2u);
    EXPECT_NE(script_.MsgBoxes()[1].box.prompt.find("Error 91: "), std::string::npos);
}

// The program asked to end while it imports: the import stops at its next safe point, each pass
// stored whole or not at all, and says which were.
TEST_F(ImportEngineTest, AnEndStopsBetweenPassesAndNeverStoresHalfOfOne) {
    enum class When { BeforeTheImport, AfterTheFirstPass, AtAQuestionOfTheSecond };
    struct Case {
        When when;
        // In all three cases the target ends with only its own buffer 0. Buffer 1 never arrives,
        // and "theirs" never replaces "mine".
        std::map<long, Value> buffers;  // what the target holds after
        bool macroStored;
        std::string said;
    };
    // These are the expected EndedText values. They name the passes imported and the passes not
    // imported, in pass order.
    const std::string none = " before its first pass: nothing was imported; not imported: macro definitions, "
                             "copy-and-paste buffers, categories, code pieces";
    const std::string first = ", storing no pass in part: imported: macro definitions; not imported: "
                              "copy-and-paste buffers, categories, code pieces";
    const Case cases[] = {
        {When::BeforeTheImport, {{0, Value("mine")}}, false, none},
        {When::AfterTheFirstPass, {{0, Value("mine")}}, true, first},
        // Buffer 1 came before the question in the pass: it goes with the rest of the pass.
        {When::AtAQuestionOfTheSecond, {{0, Value("mine")}}, true, first},
    };
    // The destructor clears the end request even when a failed ASSERT leaves the test early, so a
    // request set here cannot reach later tests.
    struct EndCleared {
        ~EndCleared() { vb::RunEnding::Clear(); }
    } cleared;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when));
        const std::string name = std::to_string(++n);
        const auto source = Database("source" + name, [](test_support::CodeDbBuilder& b) {
            b.Macro(65, "' A", true).Buffer(1, "b1").Buffer(0, "theirs").Category("Strings");
        });
        const auto target = Database("target" + name, [](test_support::CodeDbBuilder& b) { b.Buffer(0, "mine"); });
        // Clearing before each case stops a request from the previous case from ending this one at
        // once.
        vb::RunEnding::Clear();
        // Requested before ImportFromDatabase, so the import stops before its first pass.
        if (c.when == When::BeforeTheImport) vb::RunEnding::Request(SIGTERM);
        bool aborted = false;
        std::string said;
        carryover::Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
            ImportEngine engine(e, [&](const std::string&, const std::string&, const std::string&, bool) {
                // The question in the second pass is buffer 0's, "mine" against "theirs". Even
                // though it is answered Yes, the request drops the whole buffer pass, including
                // buffer 1 added before the question.
                if (c.when == When::AtAQuestionOfTheSecond) vb::RunEnding::Request(SIGINT);
                return true;
            });
            engine.OnPass([&](const ImportEngine::PassSummary& s) {
                // Requested once the macro pass reports stored, so the end comes before the buffer
                // pass starts.
                if (c.when == When::AfterTheFirstPass && s.stored) vb::RunEnding::Request(SIGHUP);
            });
            // An end surfaces from the import as ProcedureAborted. It is caught here so that Ended
            // and EndedText can still be read inside the procedure.
            try {
                engine.ImportFromDatabase(source, target);
            } catch (const carryover::ProcedureAborted&) {
                aborted = true;
            }
            EXPECT_TRUE(engine.Ended());
            said = engine.EndedText();
        });
        EXPECT_TRUE(aborted);
        EXPECT_EQ(Buffers(target), c.buffers);
        EXPECT_EQ(Macros(target).size(), c.macroStored ? 1u : 0u);
        EXPECT_TRUE(Categories(target).empty());
        EXPECT_EQ(said, c.said);
        EXPECT_TRUE(script_.MsgBoxes().empty()) << "an end asks nothing";
    }
}

}  // namespace
