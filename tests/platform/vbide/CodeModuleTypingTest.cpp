// Typing into a line, one character at a time as the code pane does (InsertInLine): the module must
// answer exactly as one freshly loaded with the same lines, whether the index takes the short way
// (typing behind a comment mark) or checks the line whole.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CodeModuleTestSupport.h"

namespace vbide::testing {
namespace {

void TypeInto(CodeModule& cm, long line, long column, const std::string& text) {
    for (std::size_t k = 0; k < text.size(); ++k) cm.InsertInLine(line, column + static_cast<long>(k), text.substr(k, 1));
}

// The places where characters behind what looks like a comment do change the statements.
TEST(CodeModuleTyping, CharactersThatChangeTheStatementsShowInTheAnswers) {
    const struct {
        const char* line;  // line 3, inside Sub A, or line 1 in the declarations
        long lineNo;
        long column;
        const char* typed;
    } cases[] = {
        {"Rem", 3, 4, "ark: End Sub"},     // "Remark:" is a label, the End Sub behind it ends A
        {"' note", 3, 7, " _"},             // the line goes on: the End Sub below joins the comment
        {"' note _", 3, 9, "x"},            // and no longer does
        {"' note _  ", 3, 9, "y"},          // blanks behind the mark are passed over
        {"x = 1 + _", 3, 10, "' 2"},        // joined to a statement
        {"    ' a", 3, 1, "End Sub "},      // typed in front of the mark
        {"10 ' note", 3, 4, ": End Sub"},   // behind a line number, still behind the mark
        {"10' note", 3, 4, ": End Sub"},    // no line number: "10" starts the statement
        {"' Sub Z()", 1, 3, "x"},           // in the declarations
        {"Rem x", 1, 5, " _"},              // joins the Option line below it
        // Behind a statement in the declarations: what ends it, or closes what it left open.
        {"xy = 1", 1, 7, ": Dim k As Long"},
        {"s = \"open", 1, 10, "\": Dim k As Long"},
        {"z = [a", 1, 7, "]: Dim k As Long"},
        {"q = #1/1/2000", 1, 14, "#: Dim k As Long"},
        {"xy = 1 ' note", 1, 14, ": Dim k As Long"},
        {"10", 1, 3, " Dim k As Long"},
        {"a:", 1, 3, "= 1: Dim k As Long"},
        {"Di", 1, 3, "m k As Long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "' into '" + c.line + "'");
        std::vector<std::string> lines = {"Sub A()", "    x = 1", "", "End Sub",
                                          "",        "' about B", "Sub B()", "End Sub"};
        if (c.lineNo == 1) lines.insert(lines.begin(), "Option Explicit");
        lines[static_cast<std::size_t>(c.lineNo - 1)] = c.line;
        auto cm = ModuleOf(lines);
        Describe(*cm);  // the index is current when typing starts
        TypeInto(*cm, c.lineNo, c.column, c.typed);
        EXPECT_EQ(Describe(*cm), Describe(*ModuleOf(cm->SaveBody())));
    }
}

// Random typing: lines from a pool, texts typed at random places of random lines, read after every
// character (the index current, so the short way is taken where it may) or only now and then.
TEST(CodeModuleTyping, RandomTypingAnswersAsAFreshModule) {
    const std::vector<std::string> start = {
        "Option Explicit", "' about the module", "Private mX As Long", "Rem x", "", "xy = 1", "s = \"open",
        "z = [a", "10", "10 x", "L1: x", "a: b", "q = #1/1/2000", "#If X Then", "' about A",
        "Public Property Get A() As Long", "Attribute A.VB_UserMemId = 0", "    ' inside", "    A = mX  ' x",
        "End Property", "10 ' numbered", "Sub B()", "    Rem in B", "    s = \"' x\" : t = 1", "' a _",
        "End Sub", "' trailing", "Function C() As Long", "    y = 1 + _", "    ' 2", "End Function", ""};
    const std::vector<std::string> texts = {
        "x", " ", "' ", " _", "_", "Sub Q()", "End Sub", ": End Sub", "\"", "'", "#If DEBUG Then", "Rem ",
        "ark:", "L1:", "10 ", "Private Function R() As Long", "Dim z As Long", "End Property", " _ ", "Attribute ",
        "End Function", "Type T", "End Type", "=", "]", "#", ":=", "y", " Sub", "Const K = 1", ": Dim w As Long"};
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        const auto pick = [&](std::size_t n) { return static_cast<long>(rng() % n); };
        const bool readEveryCharacter = seed % 2 == 1;
        auto cm = ModuleOf(start);
        for (int step = 0; step < 60; ++step) {
            const long line = 1 + pick(static_cast<std::size_t>(cm->CountOfLines()));
            const std::string& text = texts[static_cast<std::size_t>(pick(texts.size()))];
            const long length = static_cast<long>(cm->LineText(line).size());
            // Behind the line most often, as typing goes; else anywhere in it.
            const long column = pick(3) != 0 ? length + 1 : 1 + pick(static_cast<std::size_t>(length + 1));
            for (std::size_t k = 0; k < text.size(); ++k) {
                cm->InsertInLine(line, column + static_cast<long>(k), text.substr(k, 1));
                if (!readEveryCharacter && k + 1 < text.size()) continue;
                ASSERT_EQ(Describe(*cm), Describe(*ModuleOf(cm->SaveBody())))
                    << "seed " << seed << " step " << step << " line " << line << " column " << column << " '"
                    << text << "' up to " << k;
            }
        }
    }
}

TEST(CodeModuleTyping, TheTextIsWhatReplaceLineWouldMake) {
    const std::string longText(5000, 'q');
    auto typed = ModuleOf({"' a", "x = 1", "Rem b"});
    auto replaced = ModuleOf({"' a", "x = 1", "Rem b"});
    const struct {
        long line, column;
        const char* text;
    } edits[] = {{1, 4, "bc"}, {1, 1, "z"}, {2, 3, "yy"}, {3, 6, longText.c_str()}, {1, 7, "\r\n"}};
    for (const auto& e : edits) {
        typed->InsertInLine(e.line, e.column, e.text);
        std::string now(replaced->LineText(e.line));
        now.insert(static_cast<std::size_t>(e.column - 1), e.text);
        replaced->ReplaceLine(e.line, now);
        ASSERT_EQ(typed->SaveBody(), replaced->SaveBody()) << e.line << ":" << e.column;
    }
    EXPECT_EQ(vb::TryStep([&] { typed->InsertInLine(1, 99, "x"); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { typed->InsertInLine(99, 1, "x"); }), vb::kErrSubscript);
}

}  // namespace
}  // namespace vbide::testing
