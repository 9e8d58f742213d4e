// The lines of a module through long runs of edits: the text is kept in blocks, so the edits that
// matter are the ones that fill a block, empty one, or span several, in modules of thousands of lines.
// A plain vector of lines is the model every answer is checked against.
#include <gtest/gtest.h>

#include "platform/vbide/lang/CodeText.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vbide::testing {
namespace {

// Lines read one by one in order, in reverse, and at random: the block a read finds is reused by the
// next, so each order takes another path to it.
void ExpectSame(const CodeText& text, const std::vector<std::string>& model, std::mt19937& rng) {
    ASSERT_EQ(text.Count(), static_cast<long>(model.size()));
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(text.Line(i), model[i]) << "line " << i;
    for (size_t i = model.size(); i-- > 0;) ASSERT_EQ(text.Line(i), model[i]) << "line " << i;
    for (int k = 0; k < 200 && !model.empty(); ++k) {
        const size_t i = rng() % model.size();
        ASSERT_EQ(text.Line(i), model[i]) << "line " << i;
    }
}

std::vector<std::string> Numbered(const std::string& prefix, size_t count) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

void Insert(CodeText& text, std::vector<std::string>& model, size_t at, const std::vector<std::string>& lines) {
    std::vector<std::string_view> views(lines.begin(), lines.end());
    text.Insert(at, views);
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
}

void Erase(CodeText& text, std::vector<std::string>& model, size_t at, size_t count) {
    text.Erase(at, count);
    const auto first = model.begin() + static_cast<std::ptrdiff_t>(at);
    model.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

TEST(CodeText, RandomEditsOfALargeModuleReadAsAPlainListOfLines) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<std::string> model = Numbered("loaded ", 3000);
        CodeText text;
        text.Load(model);
        int made = 0;
        for (int step = 0; step < 400; ++step) {
            const size_t n = model.size();
            const int op = static_cast<int>(rng() % 10);
            const std::string tag = "s" + std::to_string(step) + " ";
            if (op < 4 || n == 0) {
                // Mostly a line or a few; now and then more than a block holds.
                const size_t count = rng() % 8 == 0 ? 1 + rng() % 1500 : 1 + rng() % 3;
                Insert(text, model, rng() % (n + 1), Numbered(tag, count));
            } else if (op < 7) {
                const size_t at = rng() % n;
                const size_t count = std::min(n - at, rng() % 8 == 0 ? 1 + rng() % 2000 : 1 + rng() % 3);
                Erase(text, model, at, count);
            } else {
                const size_t at = rng() % n;
                const std::vector<std::string> lines = Numbered(tag, 1 + rng() % 3);
                std::vector<std::string_view> views(lines.begin(), lines.end());
                text.Replace(at, views);
                model[at] = lines[0];
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.begin() + 1, lines.end());
            }
            // Now and then all of it, always a few lines around the edit's neighbourhood at random.
            if (step % 25 == 0) {
                ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
                ASSERT_EQ(text.Save(), model);
                ++made;
            } else if (!model.empty()) {
                for (int k = 0; k < 5; ++k) {
                    const size_t i = rng() % model.size();
                    ASSERT_EQ(text.Line(i), model[i]) << "step " << step << " line " << i;
                }
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
        EXPECT_GT(made, 0);
    }
}

// The code automation's pattern: an edit in every procedure from the top down, each reading the
// lines around it, so that every block fills and splits in turn.
TEST(CodeText, AnEditInEveryStretchFromTheTopDownSplitsEachBlockInTurn) {
    std::mt19937 rng(5);
    std::vector<std::string> model = Numbered("line ", 5000);
    CodeText text;
    text.Load(model);
    for (size_t at = 1; at < model.size(); at += 7) {
        ASSERT_EQ(text.Line(at - 1), model[at - 1]);
        Insert(text, model, at, {"    On Error GoTo hErr", ""});
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
    // And taken out again from the bottom up.
    for (size_t at = model.size(); at-- > 0;)
        if (model[at] == "    On Error GoTo hErr") Erase(text, model, at, 2);
    EXPECT_EQ(text.Save(), Numbered("line ", 5000));
}

TEST(CodeText, EmptiedAndFilledAgain) {
    std::mt19937 rng(9);
    std::vector<std::string> model = Numbered("a", 6000);
    CodeText text;
    text.Load(model);
    // Everything but one line in every block's worth goes, then everything.
    for (size_t at = model.size(); at-- > 1;)
        if (at % 300 != 0) Erase(text, model, at, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
    Erase(text, model, 0, model.size());
    EXPECT_EQ(text.Count(), 0);
    EXPECT_TRUE(text.Save().empty());
    Insert(text, model, 0, Numbered("b", 1200));
    Insert(text, model, 1200, {"last"});
    Insert(text, model, 0, {"first"});
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
}

// Hidden attribute lines stay with the line they follow wherever the blocks cut, and go with it.
TEST(CodeText, HiddenLinesTravelWithTheirLineAcrossBlocks) {
    std::vector<std::string> raw = {"Attribute VB_Name = \"modBig\""};
    for (int p = 0; p < 400; ++p) {
        raw.push_back("Public Function F" + std::to_string(p) + "() As Long");
        raw.push_back("Attribute F" + std::to_string(p) + ".VB_Description = \"d\"");
        raw.push_back("End Function");
    }
    CodeText text;
    text.Load(raw);
    ASSERT_EQ(text.Count(), 800);
    std::vector<std::string_view> lines(600, "    x = 1");
    text.Insert(1, lines);  // behind the first header: it keeps its attribute
    text.Erase(800, 2);     // F100 whole: its header, with its attribute, and its End
    std::vector<std::string> expected;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (i == 3) expected.insert(expected.end(), 600, "    x = 1");
        const size_t f100 = 1 + 3 * 100;
        if (i < f100 || i > f100 + 2) expected.push_back(raw[i]);
    }
    EXPECT_EQ(text.Save(), expected);
}

// A run of lines rewritten at once, as the line-number routines rewrite a procedure: the new texts
// go where the old ones stood as far as they fit, so a run must read exactly as the same rewrites
// made one by one would, wherever it lies and whatever the new texts are.
void ReplaceRun(CodeText& text, std::vector<std::string>& model, size_t at, const std::vector<std::string>& lines) {
    std::vector<std::string_view> views(lines.begin(), lines.end());
    text.ReplaceRun(at, views);
    std::copy(lines.begin(), lines.end(), model.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST(CodeText, RunsRewrittenAtOnceReadAsTheRewritesOneByOne) {
    // How each line of a run is rewritten.
    const auto numbered = [](const std::string& old, size_t i) { return std::to_string(10000 + 5 * i) + ": " + old; };
    const auto shorter = [](const std::string& old, size_t) { return old.substr(std::min<size_t>(3, old.size())); };
    const auto emptied = [](const std::string&, size_t) { return std::string(); };
    const auto longer = [](const std::string& old, size_t i) { return old + std::string(40 + i % 7 * 30, '*'); };
    const struct {
        const char* what;
        size_t at, count;
        std::function<std::string(const std::string&, size_t)> rewrite;
    } cases[] = {
        {"numbers at the start", 0, 20, numbered},
        {"numbers in the middle, across a block", 500, 30, numbered},
        {"numbers at the end", 1490, 10, numbered},
        {"the whole text numbered", 0, 1500, numbered},
        {"shorter lines", 700, 40, shorter},
        {"emptied lines", 100, 15, emptied},
        {"much longer lines", 300, 25, longer},
        {"one line", 1499, 1, numbered},
        {"no line", 42, 0, numbered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 rng(11);
        std::vector<std::string> model = Numbered("    x = ", 1500);
        CodeText text;
        text.Load(model);
        // Twice: the second run finds the texts of the first in the chunks, the first those loaded.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::string> lines;
            for (size_t i = 0; i < c.count; ++i) lines.push_back(c.rewrite(model[c.at + i], i));
            ReplaceRun(text, model, c.at, lines);
            ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
        }
        EXPECT_EQ(text.Save(), model);
    }
}

// The new texts may be the module's own lines: each line takes the text of the one below it, which
// the run overwrites as it goes.
TEST(CodeText, ARunMayBeGivenViewsOfTheLinesItOverwrites) {
    std::mt19937 rng(3);
    std::vector<std::string> model = Numbered("line ", 800);
    CodeText text;
    text.Load(model);
    std::vector<std::string> longer;
    for (size_t i = 0; i < 100; ++i) longer.push_back("10000: " + model[200 + i]);
    ReplaceRun(text, model, 200, longer);  // now the run's texts lie in the chunks
    for (size_t at : {size_t{0}, size_t{190}}) {
        std::vector<std::string_view> views;
        for (size_t i = 0; i < 150; ++i) views.push_back(text.Line(at + i + 1));
        const std::vector<std::string> expected(model.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                                model.begin() + static_cast<std::ptrdiff_t>(at) + 151);
        text.ReplaceRun(at, views);
        std::copy(expected.begin(), expected.end(), model.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
    }
}

// Texts written one behind the other fill the first chunk exactly and go on in the next, which lies
// elsewhere in memory: the room they leave is two pieces, and no new text may straddle them.
TEST(CodeText, ARunOverTheEndOfOneChunkAndTheStartOfTheNext) {
    std::mt19937 rng(8);
    std::vector<std::string> model = {"first"};
    CodeText text;
    text.Load(model);
    // The first chunk holds 1024 bytes: 32 lines of 32 fill it, the next 32 start the second.
    const std::string line32(32, 'a');
    Insert(text, model, 1, std::vector<std::string>(32, line32));
    Insert(text, model, 33, std::vector<std::string>(32, std::string(32, 'b')));
    std::vector<std::string> longer;
    for (size_t i = 0; i < 32; ++i) longer.push_back(std::to_string(10000 + i) + ": " + model[17 + i] + "+");
    ReplaceRun(text, model, 17, longer);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
    EXPECT_EQ(text.Save(), model);
}

// Hidden attribute lines stay behind the line they follow when it is rewritten in a run.
TEST(CodeText, ARunKeepsTheHiddenLinesOfEachLine) {
    std::vector<std::string> raw = {"Attribute VB_Name = \"modRun\""};
    for (int p = 0; p < 300; ++p) {
        raw.push_back("Public Function F" + std::to_string(p) + "() As Long");
        raw.push_back("Attribute F" + std::to_string(p) + ".VB_Description = \"d\"");
        raw.push_back("    F" + std::to_string(p) + " = 1");
        raw.push_back("End Function");
    }
    CodeText text;
    text.Load(raw);
    // Lines 1..3 of every function visible: rewrite the 450 visible lines from F100's header on.
    std::vector<std::string> lines;
    std::vector<std::string> expected(raw.begin(), raw.begin() + 1 + 4 * 100);
    for (size_t i = 1 + 4 * 100; i < raw.size(); ++i) {
        if (CodeText::IsAttributeLine(raw[i])) {
            expected.push_back(raw[i]);
            continue;
        }
        if (lines.size() < 450) {
            lines.push_back("' " + raw[i]);
            expected.push_back(lines.back());
        } else {
            expected.push_back(raw[i]);
        }
    }
    std::vector<std::string_view> views(lines.begin(), lines.end());
    text.ReplaceRun(300, views);
    EXPECT_EQ(text.Save(), expected);
}

// Runs among every other edit, typing into lines included (a line typed into grows where it stands
// while it ends the stored text, which a run's line may now do).
TEST(CodeText, RunsAmongOtherEditsReadAsAPlainListOfLines) {
    for (unsigned seed : {4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<std::string> model = Numbered("loaded ", 2000);
        CodeText text;
        text.Load(model);
        for (int step = 0; step < 600; ++step) {
            const size_t n = model.size();
            const int op = static_cast<int>(rng() % 10);
            const std::string tag = "s" + std::to_string(step) + " ";
            if (op < 5 && n > 0) {
                const size_t at = rng() % n;
                const size_t count = std::min(n - at, size_t{1} + rng() % 40);
                std::vector<std::string> lines;
                for (size_t i = 0; i < count; ++i) {
                    const std::string& old = model[at + i];
                    const int how = static_cast<int>(rng() % 4);
                    lines.push_back(how == 0   ? tag + old
                                    : how == 1 ? old.substr(std::min<size_t>(old.size(), rng() % 5))
                                    : how == 2 ? old
                                               : std::string());
                }
                ReplaceRun(text, model, at, lines);
            } else if (op < 7 && n > 0) {
                const size_t at = rng() % n;
                const size_t pos = rng() % (model[at].size() + 1);
                text.InsertInLine(at, pos, tag);
                model[at].insert(pos, tag);
            } else if (op < 9 || n == 0) {
                Insert(text, model, rng() % (n + 1), Numbered(tag, 1 + rng() % 20));
            } else {
                const size_t at = rng() % n;
                Erase(text, model, at, std::min(n - at, size_t{1} + rng() % 20));
            }
            if (step % 50 == 0) {
                ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng)) << "step " << step;
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSame(text, model, rng));
        EXPECT_EQ(text.Save(), model);
    }
}

}  // namespace
}  // namespace vbide::testing
