// The lines of a module through long runs of edits: the text is kept in blocks, so the edits that
// matter are the ones that fill a block, empty one, or span several, in modules of thousands of lines.
// A plain vector of lines is the model every answer is checked against.
#include "platform/vbide/lang/CodeText.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace vbide::testing
