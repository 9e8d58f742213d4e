// Edits through InsertLines / DeleteLines / ReplaceLine / AddFromString: the lines they make, what
// they do to the procedure blocks and members, and the hidden attribute lines that must stay with
// the line they follow.
#include <gtest/gtest.h>

#include <random>

#include "CodeModuleTestSupport.h"

namespace vbide::testing {
namespace {

std::vector<std::string> EditSample() {
    return {
        "Option Explicit",                  // 1
        "Private mX As Long",               // 2
        "",                                 // 3
        "' about A",                        // 4
        "Public Property Get A() As Long",  // 5
        "Attribute A.VB_UserMemId = 0",     // (hidden)
        "    A = mX",                       // 6
        "End Property",                     // 7
        "",                                 // 8
        "Sub B()",                          // 9
        "    mX = 1",                       // 10
        "End Sub",                          // 11
        "",                                 // 12
    };
}

long ErrorOf(const std::function<void()>& step) {
    return vb::TryStep(step);
}

// A line break is what the module's file takes for one: CRLF and LF always, a lone CR only in a
// module read from a file of CRs (elsewhere the file keeps it inside its line, and so does the
// module, or every line below it would be off by one against the file).
TEST(CodeModuleEdit, InsertSplitsAtTheFileLineBreaksAndKeepsTrailingEmptyLine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::vector<std::string> linesOfCrFile;
    };
    const std::vector<Case> cases = {
        {"x", {"x"}, {"x"}},
        {"", {""}, {""}},
        {"a\r\nb", {"a", "b"}, {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b", ""}, {"a", "b", ""}},
        {"a\rb\nc", {"a\rb", "c"}, {"a", "b", "c"}},
        {"a\n\r\nb", {"a", "", "b"}, {"a", "", "b"}},
        {"a\r\r\nb\r", {"a\r", "b\r"}, {"a", "", "b", ""}},
    };
    for (const Case& c : cases) {
        for (const bool crFile : {false, true}) {
            SCOPED_TRACE(c.text + (crFile ? " (file of CRs)" : ""));
            auto cm = std::make_shared<CodeModule>(std::weak_ptr<VBComponent>());
            const std::vector<std::string_view> body = {"first", "last"};
            cm->LoadBody(body, {}, crFile ? LineEnd::Cr : LineEnd::CrLf);
            cm->InsertLines(2, c.text);
            std::vector<std::string> expected = {"first"};
            const auto& lines = crFile ? c.linesOfCrFile : c.lines;
            expected.insert(expected.end(), lines.begin(), lines.end());
            expected.push_back("last");
            EXPECT_EQ(cm->SaveBody(), expected);
            EXPECT_TRUE(cm->IsDirty());
        }
    }
}

// Each line keeps its own end through every kind of edit; a line added takes the end of the line
// above it (of the line below at the top), so a file of several tools' ends stays as it was around
// what the code automation adds and takes out again.
TEST(CodeModuleEdit, LinesKeepTheirEndsAndNewLinesTakeTheirNeighbours) {
    auto cm = std::make_shared<CodeModule>(std::weak_ptr<VBComponent>());
    const std::vector<std::string_view> body = {"Sub A()", "", "    x = 1", "Attribute A.VB_UserMemId = 0", "End Sub"};
    const std::vector<LineEnd> ends = {LineEnd::Lf, LineEnd::CrLf, LineEnd::Cr, LineEnd::Lf, LineEnd::CrLf};
    cm->LoadBody(body, ends, LineEnd::CrLf);
    std::vector<LineEnd> saved;
    EXPECT_EQ(cm->SaveBody(&saved), std::vector<std::string>(body.begin(), body.end()));
    EXPECT_EQ(saved, ends);

    cm->InsertLines(2, "    On Error GoTo h");  // under the header: ends as the header does
    cm->ReplaceLine(4, "10: x = 1\r\n    z = 2");  // the line keeps its CR, the added one takes it
    cm->InsertLines(1, "' top");               // at the top: as the line below
    const std::vector<std::string_view> numbered = {"20: y = 1"};
    cm->ReplaceLines(6, numbered);             // a run rewritten in place keeps its ends
    cm->InsertInLine(7, 1, "  ");
    EXPECT_EQ(cm->SaveBody(&saved),
              (std::vector<std::string>{"' top", "Sub A()", "    On Error GoTo h", "", "10: x = 1",
                                        "Attribute A.VB_UserMemId = 0", "20: y = 1", "  End Sub"}));
    EXPECT_EQ(saved, (std::vector<LineEnd>{LineEnd::Lf, LineEnd::Lf, LineEnd::Lf, LineEnd::CrLf, LineEnd::Cr,
                                           LineEnd::Lf, LineEnd::Cr, LineEnd::CrLf}));
    cm->DeleteLines(5, 2);  // the hidden line goes with its line
    cm->DeleteLines(3, 1);
    cm->DeleteLines(1, 1);
    EXPECT_EQ(cm->SaveBody(&saved), (std::vector<std::string>{"Sub A()", "", "  End Sub"}));
    EXPECT_EQ(saved, (std::vector<LineEnd>{LineEnd::Lf, LineEnd::CrLf, LineEnd::CrLf}));
}

TEST(CodeModuleEdit, LinesJoinsWithCrLfAndChecksTheRange) {
    auto cm = ModuleOf({"a", "b", "c"});
    EXPECT_EQ(cm->Lines(1, 3), "a\r\nb\r\nc");
    EXPECT_EQ(cm->Lines(2, 1), "b");
    EXPECT_EQ(cm->Lines(2, 0), "");
    EXPECT_EQ(cm->Lines(4, 0), "");
    EXPECT_EQ(ErrorOf([&] { cm->Lines(0, 1); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->Lines(3, 2); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->Lines(1, -1); }), vb::kErrInvalidCall);
}

TEST(CodeModuleEdit, LineNumbersOutsideTheModuleRaiseError9) {
    auto cm = ModuleOf(EditSample());
    const long n = cm->CountOfLines();
    EXPECT_EQ(ErrorOf([&] { cm->InsertLines(0, "x"); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->InsertLines(n + 2, "x"); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->DeleteLines(0); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->DeleteLines(n, 2); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->DeleteLines(1, -1); }), vb::kErrInvalidCall);
    EXPECT_EQ(ErrorOf([&] { cm->ReplaceLine(n + 1, "x"); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->ProcOfLine(n + 1, 0); }), vb::kErrSubscript);
    EXPECT_EQ(ErrorOf([&] { cm->ProcOfLine(0, 0); }), vb::kErrSubscript);
    EXPECT_FALSE(cm->IsDirty());  // refused edits change nothing
    EXPECT_EQ(cm->SaveBody(), EditSample());
}

TEST(CodeModuleEdit, AppendDeleteAndReplace) {
    auto cm = ModuleOf({"a", "b", "c"});
    cm->InsertLines(4, "d");
    cm->DeleteLines(1);
    cm->DeleteLines(2, 0);
    cm->ReplaceLine(2, "C1\r\nC2");
    EXPECT_EQ(cm->SaveBody(), (std::vector<std::string>{"b", "C1", "C2", "d"}));
    cm->DeleteLines(1, 4);
    EXPECT_EQ(cm->CountOfLines(), 0);
    EXPECT_EQ(cm->CountOfDeclarationLines(), 0);
}

TEST(CodeModuleEdit, ABodyLineMovesTheProceduresBelowAndGrowsItsOwn) {
    auto cm = ModuleOf(EditSample());
    cm->InsertLines(6, "    Dim t As Long");
    EXPECT_EQ(cm->ProcStartLine("A", vbext_pk_Get), 3);
    EXPECT_EQ(cm->ProcCountLines("A", vbext_pk_Get), 6);
    EXPECT_EQ(cm->ProcStartLine("B", vbext_pk_Proc), 9);
    EXPECT_EQ(cm->ProcBodyLine("B", vbext_pk_Proc), 10);
    EXPECT_EQ(cm->ProcCountLines("B", vbext_pk_Proc), 5);  // the last one keeps the trailing blank
    EXPECT_EQ(cm->Members()->Item("B")->CodeLocation(), 10);
    cm->DeleteLines(11, 1);
    EXPECT_EQ(cm->ProcCountLines("B", vbext_pk_Proc), 4);
    EXPECT_EQ(cm->ProcOfLine(11, vbext_pk_Proc), "B");
}

// A run of lines rewritten at once answers as the same lines rewritten one by one with ReplaceLine:
// inside a body, where the index check waits, and where the run reshapes procedures.
TEST(CodeModuleEdit, ReplaceLinesAnswersAsReplaceLineOneByOne) {
    const struct {
        const char* what;
        long start;
        std::vector<std::string> lines;
    } cases[] = {
        {"inside a body", 10, {"10000:     mX = 1"}},
        {"a body numbered, its End kept", 6, {"10000:     A = mX"}},
        {"the declarations", 1, {"Option Explicit ' on", "Private mX As Integer"}},
        {"over the header with the hidden line", 4, {"' about A, again", "Public Property Get A() As Integer", "    A = 2"}},
        {"a procedure renamed", 9, {"Sub C()", "    mX = 3"}},
        {"across two procedures", 7, {"End Property ' A", "", "Sub B2()", "    mX = 4", "End Sub ' B2"}},
        {"an End taken away", 11, {"    mX = 5"}},
        {"to the last line", 11, {"End Sub", "' trailing"}},
        {"a line joined to the next", 10, {"    mX = 1 + _"}},
        {"no line", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = ModuleOf(EditSample());
        auto oneByOne = ModuleOf(EditSample());
        // Read first: the index is current, as the code automation has it.
        ASSERT_EQ(Describe(*run), Describe(*oneByOne));
        const std::vector<std::string_view> views(c.lines.begin(), c.lines.end());
        run->ReplaceLines(c.start, views);
        for (size_t i = 0; i < c.lines.size(); ++i) oneByOne->ReplaceLine(c.start + static_cast<long>(i), c.lines[i]);
        EXPECT_EQ(run->SaveBody(), oneByOne->SaveBody());
        EXPECT_EQ(Describe(*run), Describe(*oneByOne));
        EXPECT_EQ(Describe(*run), Describe(*ModuleOf(run->SaveBody())));
        EXPECT_EQ(run->IsDirty(), !c.lines.empty());
    }
}

TEST(CodeModuleEdit, ReplaceLinesChecksTheRunBeforeChangingAnything) {
    const struct {
        const char* what;
        long start;
        std::vector<std::string> lines;
        long error;
    } cases[] = {
        {"line 0", 0, {"x"}, 9},
        {"behind the last line", 13, {"x"}, 9},
        {"running past the end", 12, {"x", "y"}, 9},
        {"a CRLF", 10, {"    mX = 1", "a\r\nb"}, 5},
        {"a lone LF", 10, {"a\nb"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cm = ModuleOf(EditSample());
        const std::vector<std::string_view> views(c.lines.begin(), c.lines.end());
        EXPECT_EQ(ErrorOf([&] { cm->ReplaceLines(c.start, views); }), c.error);
        EXPECT_EQ(cm->SaveBody(), EditSample());
        EXPECT_FALSE(cm->IsDirty());
    }
}

// The line-number routines' pattern: every body numbered in one run and the numbers taken off again
// in another, down a module of many procedures, with the texts given as views of the module's own
// lines where they do not change.  Reads now and then answer as a fresh module.
TEST(CodeModuleEdit, RunsDownAModuleNumberingEveryBodyAnswerAsAFreshModule) {
    std::vector<std::string> start = {"Option Explicit", ""};
    for (int p = 0; p < 300; ++p) {
        const std::string n = std::to_string(p);
        start.insert(start.end(), {"Private Function F" + n + "(ByVal a As Long) As Long", "    Dim t As Long",
                                   "    t = a + _", "        1", "    F" + n + " = t", "End Function", ""});
    }
    auto cm = ModuleOf(start);
    for (const bool numbering : {true, false}) {
        for (int p = 0; p < 300; ++p) {
            const std::string name = "F" + std::to_string(p);
            const long body = cm->TryProcBodyLine(name, vbext_pk_Proc);
            ASSERT_GT(body, 0) << name;
            std::vector<std::string> texts;
            for (long l = body + 2; l < body + 5; ++l) {
                const std::string line(cm->LineText(l));
                if (!numbering)
                    texts.push_back(line.substr(7));
                else if (l == body + 3)
                    texts.push_back("       " + line);  // the continued line: indented as the numbers
                else
                    texts.push_back("1000" + std::to_string(l - body) + ": " + line);
            }
            // The Dim line stays as it is, given as a view of the module's own line.
            std::vector<std::string_view> run = {cm->LineText(body + 1)};
            run.insert(run.end(), texts.begin(), texts.end());
            cm->ReplaceLines(body + 1, run);
            if (p % 71 == 0) {
                ASSERT_EQ(Describe(*cm), Describe(*ModuleOf(cm->SaveBody()))) << name;
            }
        }
        EXPECT_EQ(Describe(*cm), Describe(*ModuleOf(cm->SaveBody())));
    }
    EXPECT_EQ(cm->SaveBody(), start);
}

TEST(CodeModuleEdit, HiddenAttributeLineStaysAfterItsHeader) {
    auto cm = ModuleOf(EditSample());
    cm->InsertLines(1, "' top\r\n");     // above everything
    cm->InsertLines(7, "' just above");  // between the comment and the header (now line 8)
    cm->InsertLines(9, "    Dim t");     // first body line, right after the header
    ASSERT_EQ(cm->Lines(8, 2), "Public Property Get A() As Long\r\n    Dim t");
    std::vector<std::string> saved = cm->SaveBody();
    auto header = std::find(saved.begin(), saved.end(), "Public Property Get A() As Long");
    ASSERT_NE(header, saved.end());
    EXPECT_EQ(*(header + 1), "Attribute A.VB_UserMemId = 0");
    EXPECT_EQ(*(header + 2), "    Dim t");
    // Replacing the header keeps its attribute; deleting it drops the attribute with it.
    cm->ReplaceLine(8, "Public Property Get A() As Integer");
    saved = cm->SaveBody();
    header = std::find(saved.begin(), saved.end(), "Public Property Get A() As Integer");
    ASSERT_NE(header, saved.end());
    EXPECT_EQ(*(header + 1), "Attribute A.VB_UserMemId = 0");
    cm->DeleteLines(8);
    saved = cm->SaveBody();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "Attribute A.VB_UserMemId = 0"), 0);
}

TEST(CodeModuleEdit, StructuralEditsRebuildTheBlocks) {
    auto cm = ModuleOf(EditSample());
    // An End Sub typed inside B ends it there; the rest trails the last procedure.
    cm->InsertLines(10, "End Sub");
    EXPECT_EQ(cm->ProcCountLines("B", vbext_pk_Proc), 6);
    EXPECT_EQ(cm->ProcOfLine(12, vbext_pk_Proc), "B");
    cm->DeleteLines(10);
    // A new procedure between the declarations and A.
    cm->InsertLines(3, "Private Function C() As Long\r\nEnd Function");
    EXPECT_EQ(cm->ProcStartLine("C", vbext_pk_Proc), 3);
    EXPECT_EQ(cm->ProcStartLine("A", vbext_pk_Get), 5);
    EXPECT_EQ(cm->Members()->Item(2)->Name(), "C");
    // Renaming through ReplaceLine.
    cm->ReplaceLine(11, "Sub B2()");
    EXPECT_EQ(ErrorOf([&] { cm->ProcStartLine("B", vbext_pk_Proc); }), vb::kErrSubNotDefined);
    EXPECT_EQ(cm->ProcBodyLine("B2", vbext_pk_Proc), 11);
    // A declaration added at the end of the declarations section moves it.
    cm->InsertLines(3, "Public Event Changed()");
    EXPECT_EQ(cm->CountOfDeclarationLines(), 3);
    EXPECT_EQ(cm->Members()->Item("Changed")->Type(), vbext_mt_Event);
}

TEST(CodeModuleEdit, AddFromStringGoesAboveTheFirstProcedureOrAtTheEnd) {
    auto cm = ModuleOf(EditSample());
    cm->AddFromString("Private mY As Long");
    EXPECT_EQ(cm->Lines(3, 1), "Private mY As Long");
    EXPECT_EQ(cm->CountOfDeclarationLines(), 3);
    EXPECT_EQ(cm->ProcStartLine("A", vbext_pk_Get), 4);

    auto decl = ModuleOf({"Option Explicit"});
    decl->AddFromString("Sub Z()\r\nEnd Sub");
    EXPECT_EQ(decl->SaveBody(), (std::vector<std::string>{"Option Explicit", "Sub Z()", "End Sub"}));
}

TEST(CodeModuleEdit, DirtyUntilCleared) {
    auto cm = ModuleOf(EditSample());
    EXPECT_FALSE(cm->IsDirty());
    cm->ReplaceLine(1, "Option Explicit");
    EXPECT_TRUE(cm->IsDirty());
    cm->ClearDirty();
    EXPECT_FALSE(cm->IsDirty());
    cm->LoadBody(EditSample());
    EXPECT_FALSE(cm->IsDirty());
}

// Every edit, quiet or structural, must leave the module answering exactly what a module freshly
// loaded with the same lines answers.  Reading between edits keeps the index current, so the quiet
// path is what gets tested; with `readEveryStep` false the module is read only now and then, so that
// runs of edits meet the index together.
void CheckRandomEdits(const std::vector<std::string>& start, const std::vector<std::string>& pool,
                      unsigned seed, int rounds, int steps, bool readEveryStep = true, bool runs = false) {
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return static_cast<long>(rng() % n); };
    for (int round = 0; round < rounds; ++round) {
        auto cm = ModuleOf(start);
        for (int step = 0; step < steps; ++step) {
            const long n = cm->CountOfLines();
            bool prefixed = false;
            std::string text = pool[static_cast<size_t>(pick(pool.size()))];
            if (pick(3) == 0) text += "\r\n" + pool[static_cast<size_t>(pick(pool.size()))];
            // Runs of rewrites, the edits that wait for the next read, are what the sparse reads are for.
            int op = static_cast<int>(pick(n > 0 ? (readEveryStep ? 5 : 9) : 1));
            // Some rewrites put something in front of the line as it stands, as a tool that numbers lines
            // does: a number, blanks, or other words that do change the statement.
            if (op == 4) {
                static const char* const prefixes[] = {"10: ", "       ", "20:", "7 ",
                                                       "x: ",  "End ",    "' ",  "30:  "};
                op = 2;
                if (n > 0) text = prefixes[pick(std::size(prefixes))];
                prefixed = true;
            }
            if (op > 4) op = op == 8 ? 3 : 2;
            std::string what;
            if (op == 0) {
                long at = 1 + pick(static_cast<size_t>(n + 1));
                what = "insert " + std::to_string(at);
                cm->InsertLines(at, text);
            } else if (op == 1) {
                long at = 1 + pick(static_cast<size_t>(n));
                long count = 1 + pick(static_cast<size_t>(std::min<long>(3, n - at + 1)));
                what = "delete " + std::to_string(at) + "+" + std::to_string(count);
                cm->DeleteLines(at, count);
            } else if (op == 2 && runs && text.find('\n') == std::string::npos) {
                // A run of rewrites at once: this one and a few below it, each put in front of the
                // line or taking its place.
                const long at = 1 + pick(static_cast<size_t>(n));
                const long count = 1 + pick(static_cast<size_t>(std::min<long>(4, n - at + 1)));
                std::vector<std::string> texts;
                for (long l = at; l < at + count; ++l) {
                    std::string t = l == at ? text : pool[static_cast<size_t>(pick(pool.size()))];
                    if (t.find('\n') != std::string::npos) t.clear();
                    if (prefixed || pick(2) == 0) t += cm->Lines(l, 1);
                    texts.push_back(t);
                }
                what = "replace run " + std::to_string(at) + "+" + std::to_string(count);
                const std::vector<std::string_view> views(texts.begin(), texts.end());
                cm->ReplaceLines(at, views);
            } else if (op == 2) {
                long at = 1 + pick(static_cast<size_t>(n));
                what = "replace " + std::to_string(at);
                if (prefixed) text += cm->Lines(at, 1);
                cm->ReplaceLine(at, text);
            } else {
                what = "read";
            }
            if (!readEveryStep && op != 3 && step + 1 < steps) continue;
            std::string got = Describe(*cm);
            auto fresh = ModuleOf(cm->SaveBody());
            ASSERT_EQ(got, Describe(*fresh)) << "seed " << seed << " round " << round << " step " << step
                                             << " " << what << " '" << text << "'";
        }
    }
}

const std::vector<std::string>& EditPool() {
    static const std::vector<std::string> pool = {
        "",
        "' comment",
        "' comment _",
        "    x = 1",
        "    x = 1 + _",
        "        2",
        "Sub P()",
        "Private Function Q() As Long",
        "Property Get R() As Long",
        "Property Let R(v As Long)",
        "End Sub",
        "End Function",
        "End Property",
        "Dim mA As Long, mB As String",
        "Public Const K = 1",
        "Type T",
        "End Type",
        "#If DEBUG Then",
        "#End If",
        "Sub One(): End Sub",
        "    s = \"End Sub\": t = 2",
        "Rem : End Sub",
        "Declare Function GetTickCount Lib \"kernel32\" () As Long",
    };
    return pool;
}

TEST(CodeModuleEdit, RandomEditsAnswerAsAFreshModule) {
    CheckRandomEdits(EditSample(), EditPool(), 12345, 60, 40);
}

// Runs of rewrites (ReplaceLines) among the other edits, read after every edit and now and then.
TEST(CodeModuleEdit, RandomEditsWithRunsOfRewritesAnswerAsAFreshModule) {
    CheckRandomEdits(EditSample(), EditPool(), 777, 60, 40, true, true);
    CheckRandomEdits(EditSample(), EditPool(), 778, 60, 40, false, true);
}

// The same over a module of a few hundred procedures, where the moves of the line numbers behind an
// edit pile up over many records before the next rebuild.
TEST(CodeModuleEdit, RandomEditsInAModuleOfManyProceduresAnswerAsAFreshModule) {
    std::vector<std::string> start = {"Option Explicit", "Private mX As Long",
                                      "Private Declare Function GetTickCount Lib \"kernel32\" () As Long", ""};
    for (int p = 0; p < 300; ++p) {
        const std::string n = std::to_string(p);
        switch (p % 4) {
            case 0:
                start.insert(start.end(), {"Public Sub S" + n + "(ByVal a As Long, _", "        ByVal b As Long)",
                                           "    mX = a + b", "End Sub", ""});
                break;
            case 1:
                start.insert(start.end(), {"' about V" + n, "Public Property Get V" + n + "() As Long",
                                           "    V" + n + " = mX", "End Property", "",
                                           "Public Property Let V" + n + "(ByVal v As Long)", "    mX = v",
                                           "End Property", ""});
                break;
            default:
                start.insert(start.end(), {"Private Function F" + n + "() As Long", "    Dim i As Long",
                                           "    F" + n + " = i", "End Function", ""});
        }
    }
    CheckRandomEdits(start, EditPool(), 3u, 2, 80);
    CheckRandomEdits(start, EditPool(), 41u, 3, 120, false);
}

// The code automation's pattern: down the module, a line put behind every procedure's header (and
// the header written again), each edit finding its procedure where the one before left off.  The
// module spans many blocks of lines, so that the edits overflow them one after another; reads in
// between answer as a fresh module, also where a read jumps back up the module.
TEST(CodeModuleEdit, EditsDownAModuleProcedureByProcedureAnswerAsAFreshModule) {
    std::vector<std::string> start = {"Option Explicit", ""};
    for (int p = 0; p < 400; ++p) {
        const std::string n = std::to_string(p);
        start.insert(start.end(), {"Private Function F" + n + "(ByVal a As Long, _", "        ByVal b As Long) As Long",
                                   "    F" + n + " = a + b", "End Function", ""});
    }
    for (const bool rewriteHeader : {false, true}) {
        auto cm = ModuleOf(start);
        for (int p = 0; p < 400; ++p) {
            const std::string name = "F" + std::to_string(p);
            long line = cm->TryProcBodyLine(name, vbext_pk_Proc);
            ASSERT_GT(line, 0) << name;
            if (rewriteHeader) cm->ReplaceLine(line, cm->Lines(line, 1));
            while (cm->Lines(line, 1).ends_with(" _")) ++line;
            cm->InsertLines(line + 1, "    Debug.Print \"touched\"");
            if (p % 97 == 0) {
                ASSERT_EQ(cm->ProcOfLine(cm->CountOfLines(), vbext_pk_Proc), "F399");
                ASSERT_EQ(cm->ProcOfLine(3, vbext_pk_Proc), "F0");
                ASSERT_EQ(Describe(*cm), Describe(*ModuleOf(cm->SaveBody()))) << "after " << name;
            }
        }
        EXPECT_EQ(cm->CountOfLines(), static_cast<long>(start.size()) + 400);
        EXPECT_EQ(Describe(*cm), Describe(*ModuleOf(cm->SaveBody())));
    }
}

// A number or blanks put in front of a line leave the statements as they were, but only where the
// line begins a statement of its own: these are the cases where they do not.
TEST(CodeModuleEdit, WhatIsPutInFrontOfALineAnswersAsAFreshModule) {
    const struct {
        const char* line;    // line 3, inside Sub A
        const char* prefix;  // put in front of it
    } cases[] = {
        {"    x = 1", "10: "},
        {"    x = 1", "       "},
        {"7 Rem : End Sub", "30:  "},  // the old number hid the End in a comment
        {"7 Rem : End Sub", "   "},
        {"  _", "20:  "},  // the statement begins on the next line, with a number
        {"Rem : End Sub", "10: "},
        {"' : End Sub", "10: "},
        {"End _", "10: "},  // the End below is joined to it either way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.prefix + "' + '" + c.line + "'");
        auto cm = ModuleOf({"Option Explicit", "Sub A()", c.line, "10 Rem : End Sub", "    y = 2", "End Sub",
                            "Sub B()", "End Sub"});
        Describe(*cm);  // the index is current before the rewrite
        cm->ReplaceLine(3, std::string(c.prefix) + c.line);
        auto fresh = ModuleOf(cm->SaveBody());
        EXPECT_EQ(Describe(*cm), Describe(*fresh));
    }
}

// A declaration or header rewritten in place keeps the index only when it makes the very same
// statements: a name spelled in other letters, another scope or kind, an End brought onto the line, or
// a line that now goes on, all must show in the answers.
TEST(CodeModuleEdit, RewrittenDeclarationsAnswerAsAFreshModule) {
    const struct {
        long line;
        const char* text;
    } cases[] = {
        {3, "Public Sub A(ByVal n As Long)"},             // the same header
        {3, "   Public Sub A(ByVal n As Long)  ' again"},  // indented, with a comment
        {3, "Public Sub a(ByVal n As Long)"},             // the name in other letters
        {3, "Private Sub A(ByVal n As Long)"},
        {3, "Public Function A(ByVal n As Long) As Long"},
        {3, "Public Sub A(ByVal n As Long): End Sub"},
        {3, "Public Sub A(ByVal n As Long, _"},
        {3, "Public Sub Z(ByVal n As Long)"},
        {1, "Private mX As Long, mY As Long"},
        {1, "Private mX As Long, mZ As Long"},
        {1, "Public mX As Long, mY As Long"},
        {6, "Public Property Get P() As Long"},
        {6, "Public Property Let P(v As Long)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": " + c.text);
        auto cm = ModuleOf({"Private mX As Long, mY As Long", "", "Public Sub A(ByVal n As Long)", "    mX = n",
                            "End Sub", "Public Property Get P() As Long", "    P = mX", "End Property",
                            "Sub A2()", "End Sub"});
        Describe(*cm);  // the index is current before the rewrite
        cm->ReplaceLine(c.line, c.text);
        auto fresh = ModuleOf(cm->SaveBody());
        EXPECT_EQ(Describe(*cm), Describe(*fresh));
    }
}

// Edits on the lines of continued statements, as the code automation makes them: a number put in
// front of a line that goes on, the indent in front of its following lines, and texts that make a
// line start or stop going on, so that a header, an End or a declaration is joined to a statement
// or split off from one.
TEST(CodeModuleEdit, RandomEditsInContinuedStatementsAnswerAsAFreshModule) {
    const std::vector<std::string> start = {
        "Option Explicit",                             // 1
        "Private mX As Long, _",                       // 2
        "        mY As Long",                          // 3
        "",                                            // 4
        "Public Function A(ByVal p As Long, _",        // 5
        "                  ByVal q As Long) As Long",  // 6
        "    A = p + _",                               // 7
        "        q",                                   // 8
        "    Select Case MsgBox(\"x\" & _",            // 9
        "                       \"y\", _",             // 10
        "                       vbOK)",                // 11
        "        Case vbOK",                           // 12
        "    End Select",                              // 13
        "End Function",                                // 14
        "' note _",                                    // 15
        "  still the note",                            // 16
        "Sub B()",                                     // 17
        "    Dim s As String: s = \"a\" & _",          // 18
        "        \"b\"",                               // 19
        "End Sub",                                     // 20
        "",                                            // 21
    };
    const std::vector<std::string> pool = {
        "10005: A = p + _",
        "10010: q = 1",
        "           q",
        "       ByVal q As Long) As Long",
        "    x = 1 + _",
        "    x = 1",
        "        2",
        "        2 _",
        "' comment _",
        "' comment",
        "",
        "  _",
        "    End _",
        "    Sub",
        "End Sub",
        "End _",
        "Function",
        "Sub C(a, _",
        "      b)",
        "Private mZ As Long, _",
        "    mW As Long",
        "Dim q As Long: End Sub",
        "    Select Case x _",
        "10015: Rem _",
        "Type T _",
        "End Type",
    };
    for (unsigned seed : {7u, 99u, 2024u}) CheckRandomEdits(start, pool, seed, 60, 40);
    for (unsigned seed : {7u, 99u, 2024u, 31337u}) CheckRandomEdits(start, pool, seed, 80, 40, false);
}

}  // namespace
}  // namespace vbide::testing
