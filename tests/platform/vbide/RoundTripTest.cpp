// Loading a project and saving it untouched gives the same bytes for every file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "tests/support/BuildPaths.h"

namespace vbide {
namespace {

using namespace files_testing;

struct Case {
    const char* folder;  // under the fixtures
    std::vector<std::string> files;  // .vbp or .vbg, relative to the folder: together every file of it
};

// The files of the projects in a fixture folder (the generator's notes and facts are not among them).
std::vector<fs::path> ProjectFilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (auto& f : FilesUnder(root)) {
        if (f.extension() != ".md" && f.extension() != ".tsv") files.push_back(std::move(f));
    }
    return files;
}

VBEPtr OpenAll(const fs::path& root, const Case& c) {
    auto vbe = VBE::Create();
    for (const auto& f : c.files) vbe->VBProjects()->AddFromFile((root / f).string());
    return vbe;
}

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, EveryFileSavesIdenticalIntoAnotherFolder) {
    const Case c = GetParam();
    const fs::path root = (fs::path(test_support::FixturesDir()) / c.folder).lexically_normal();
    ScratchFolder out;
    auto vbe = OpenAll(root, c);
    for (const auto& p : *vbe->VBProjects()) {
        ASSERT_TRUE(p->LoadErrors().empty()) << p->LoadErrors().front();
        EXPECT_FALSE(p->IsDirty()) << p->Name();
    }
    SaveEverythingUnder(vbe, root, out.Dir());

    const auto files = ProjectFilesUnder(root);
    for (const auto& rel : files) {
        ASSERT_TRUE(fs::exists(out.Dir() / rel)) << rel << " was not written";
        EXPECT_TRUE(Slurp(root / rel) == Slurp(out.Dir() / rel)) << rel << " differs";
    }
    EXPECT_EQ(FilesUnder(out.Dir()).size(), files.size());
}

TEST_P(RoundTrip, SavingInPlaceChangesNoByte) {
    const Case c = GetParam();
    ScratchFolder work;
    const fs::path root = fs::path(test_support::FixturesDir()) / c.folder;
    CopyTree(root, work.Dir());
    auto vbe = OpenAll(work.Dir(), c);
    for (const auto& p : *vbe->VBProjects()) {
        for (const auto& comp : *p->VBComponents()) comp->SaveAs(comp->FileNames(1));
        p->SaveAs(p->FileName());
        EXPECT_FALSE(p->IsDirty());
    }
    if (!vbe->VBProjects()->GroupFileName().empty()) vbe->VBProjects()->SaveGroupAs(vbe->VBProjects()->GroupFileName());
    for (const auto& rel : ProjectFilesUnder(root)) {
        EXPECT_TRUE(Slurp(root / rel) == Slurp(work.Dir() / rel)) << rel << " differs";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTrip,
                         ::testing::Values(Case{"corpus/Billing", {"Billing.vbp"}}, Case{"corpus/Edge", {"Edge.vbp"}},
                                           Case{"corpus/Group", {"Group.vbg"}},
                                           Case{"corpus/Empty", {"NoComponents.vbp", "OneEmptyModule.vbp"}},
                                           Case{"generated", {"Synth.vbp"}}),
                         [](const auto& info) { return fs::path(info.param.folder).filename().string(); });

// Saving a project writes the files that changed and no other: every save replaces its file (a new
// inode), so an untouched file keeps the inode it had.
TEST(RoundTrip, SavingAProjectRewritesOnlyWhatChanged) {
    ScratchFolder work;
    CopyTree(Corpus("Billing"), work.Dir());
    auto inode = [](const fs::path& f) {
        struct stat st {};
        ::stat(f.c_str(), &st);
        return st.st_ino;
    };
    std::map<fs::path, ino_t> before;
    for (const auto& rel : FilesUnder(work.Dir())) before[rel] = inode(work.Dir() / rel);

    auto p = VBE::Create()->VBProjects()->AddFromFile(work / "Billing.vbp");
    p->VBComponents()->Item("modMain")->CodeModule()->InsertLines(1, "' touched");
    p->SaveAs(p->FileName());

    for (const auto& [rel, ino] : before) {
        const bool changed = rel == fs::path("Modules/modMain.bas") || rel == fs::path("Billing.vbp");
        EXPECT_EQ(inode(work.Dir() / rel) != ino, changed) << rel;
    }
    EXPECT_EQ(Slurp(work.Dir() / "Billing.vbp"), Slurp(Corpus("Billing/Billing.vbp")));
    EXPECT_EQ(Slurp(work.Dir() / "Modules/modMain.bas").size(), Slurp(Corpus("Billing/Modules/modMain.bas")).size() + 11);
}

// Line-end forms other than CRLF are kept: LF only, a missing final line end, a lone CR inside a line.
TEST(RoundTrip, LineEndFormsOfAComponentFileAreKept) {
    const std::string cases[] = {
        "Attribute VB_Name = \"modA\"\nOption Explicit\n\nSub A()\nEnd Sub\n",
        "Attribute VB_Name = \"modA\"\r\nOption Explicit\r\n\r\nSub A()\r\nEnd Sub",
        "Attribute VB_Name = \"modA\"\nSub A()\nEnd Sub",
        "Attribute VB_Name = \"modA\"\r\nSub A()\r\n    x = 1 \r y = 2\r\nEnd Sub\r\n",
        "Attribute VB_Name = \"modA\"\r\nSub A()\nEnd Sub\r\n",  // mixed, untouched
        "Attribute VB_Name = \"modA\"",                         // header only, no line end
    };
    for (const auto& text : cases) {
        ScratchFolder dir;
        Spit(dir.Dir() / "modA.bas", text);
        Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\nName=\"P\"\r\n");
        auto vbe = VBE::Create();
        auto p = vbe->VBProjects()->AddFromFile(dir / "P.vbp");
        auto c = p->VBComponents()->Item("modA");
        c->SaveAs(dir / "copy.bas");
        EXPECT_EQ(Slurp(dir.Dir() / "copy.bas"), text);
    }
}

TEST(RoundTrip, EditsUseTheFileOwnLineEnd) {
    ScratchFolder dir;
    Spit(dir.Dir() / "modA.bas", "Attribute VB_Name = \"modA\"\nSub A()\nEnd Sub");
    Spit(dir.Dir() / "P.vbp", "Type=Exe\nModule=modA; modA.bas\nName=\"P\"\n");
    auto vbe = VBE::Create();
    auto p = vbe->VBProjects()->AddFromFile(dir / "P.vbp");
    auto c = p->VBComponents()->Item("modA");
    c->CodeModule()->InsertLines(2, "    Beep");
    EXPECT_TRUE(c->IsDirty());
    EXPECT_TRUE(p->IsDirty());
    p->SaveAs(p->FileName());
    EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), "Attribute VB_Name = \"modA\"\nSub A()\n    Beep\nEnd Sub");
    EXPECT_EQ(Slurp(dir.Dir() / "P.vbp"), "Type=Exe\nModule=modA; modA.bas\nName=\"P\"\n");
    EXPECT_FALSE(p->IsDirty());
}

// A file that mixes CRLF and LF (a checkout with autocrlf, a merge) can be edited and saved: the
// lines left alone keep their ends, added ones take the end of the line above them.
TEST(RoundTrip, MixedLineEndsSurviveEditsThatAddAndRemoveLines) {
    ScratchFolder dir;
    const std::string text = "Attribute VB_Name = \"modA\"\r\nSub A()\nEnd Sub\r\n\nSub C()\nEnd Sub\n";
    Spit(dir.Dir() / "modA.bas", text);
    Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\n");
    auto vbe = VBE::Create();
    auto c = vbe->VBProjects()->AddFromFile(dir / "P.vbp")->VBComponents()->Item(1);
    c->CodeModule()->InsertLines(2, "    Beep");
    c->SaveAs(c->FileNames(1));
    EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"),
              "Attribute VB_Name = \"modA\"\r\nSub A()\n    Beep\nEnd Sub\r\n\nSub C()\nEnd Sub\n");
    c->CodeModule()->DeleteLines(2, 1);
    c->SaveAs(c->FileNames(1));
    EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), text);
    c->CodeModule()->ReplaceLine(4, "Sub D()");
    c->CodeModule()->InsertLines(6, "Sub E()\r\nEnd Sub");
    c->SaveAs(c->FileNames(1));
    EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"),
              "Attribute VB_Name = \"modA\"\r\nSub A()\nEnd Sub\r\n\nSub D()\nEnd Sub\nSub E()\nEnd Sub\n");
}

// Edits never leave two line ends that the next reading would take for one CRLF, which would lose
// a line: a line of a file of CRs removed between a CR line and an empty LF line, a CR put at the
// end of a line's text in a CRLF/LF file.  The line before gets CRLF instead.  Nor do they leave a
// file that the next reading takes for one of other line ends.
TEST(RoundTrip, EditsNeverJoinTwoLineEndsIntoOne) {
    struct Case {
        const char* what;
        std::string text;
        void (*edit)(CodeModule&);
        std::string saved;
    } cases[] = {
        {"line removed in a file of CRs", "Attribute VB_Name = \"modA\"\rSub A()\r    x = 1\r\n\nEnd Sub\r",
         [](CodeModule& code) { code.DeleteLines(2, 1); },
         "Attribute VB_Name = \"modA\"\rSub A()\r\n\nEnd Sub\r"},
        {"CR ending a line's text", "Attribute VB_Name = \"modA\"\r\nSub A()\n    x = 1\nEnd Sub\r\n",
         [](CodeModule& code) { code.ReplaceLine(2, "    x = 1\r"); },
         "Attribute VB_Name = \"modA\"\r\nSub A()\n    x = 1\r\r\nEnd Sub\r\n"},
        // With a CRLF at each, the LFs would outnumber the lone CRs and the file would read as one of
        // LFs: the first CR goes past the empty lines instead.
        {"lines added before empty LF lines of a file of barely more CRs",
         "Attribute VB_Name = \"modA\"\rSub A()\r\n\n\n    x = 1\rEnd Sub\rSub B()\r\n\n    z = 3\rEnd Sub\r",
         [](CodeModule& code) {
             code.InsertLines(7, "    Beep");
             code.InsertLines(2, "    Beep");
         },
         "Attribute VB_Name = \"modA\"\rSub A()\r\n    Beep\n\n\r    x = 1\rEnd Sub\rSub B()\r\n    Beep\r\n\n    z = 3\rEnd Sub\r"},
        // Read again after the lines were added, a CRLF is all the writer knows of the line: it is
        // the end that goes past the empty line.
        {"lines removed from a file of CRs whose added lines were saved",
         "Attribute VB_Name = \"modA\"\rSub A()\r\n    Beep\r\n\n    x = 1\r    y = 2\rEnd Sub\r",
         [](CodeModule& code) { code.DeleteLines(4, 2); },
         "Attribute VB_Name = \"modA\"\rSub A()\r\n    Beep\n\rEnd Sub\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        Spit(dir.Dir() / "modA.bas", c.text);
        Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\n");
        std::vector<std::string> lines;
        {
            auto vbe = VBE::Create();
            auto code = vbe->VBProjects()->AddFromFile(dir / "P.vbp")->VBComponents()->Item(1)->CodeModule();
            c.edit(*code);
            for (long l = 1; l <= code->CountOfLines(); ++l) lines.push_back(code->Lines(l, 1));
            code->Parent()->SaveAs(code->Parent()->FileNames(1));
        }
        EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), c.saved);
        auto vbe = VBE::Create();
        auto code = vbe->VBProjects()->AddFromFile(dir / "P.vbp")->VBComponents()->Item(1)->CodeModule();
        std::vector<std::string> read;
        for (long l = 1; l <= code->CountOfLines(); ++l) read.push_back(code->Lines(l, 1));
        EXPECT_EQ(read, lines);
    }
}

// Where no choice of line ends would keep the reading, nothing is written and the save says why: a
// file of LFs whose lines hold lone CRs, edited until those are as many as its LFs, would be read
// next time at every CR.
TEST(RoundTrip, AFileThatWouldReadAsOtherLinesIsNotWritten) {
    ScratchFolder dir;
    const std::string text = "Attribute VB_Name = \"modA\"\r\nSub A()\n    x = 1\r y = 2\r z = 3\r w = 4\nEnd Sub\n";
    Spit(dir.Dir() / "modA.bas", text);
    Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\n");
    auto vbe = VBE::Create();
    auto c = vbe->VBProjects()->AddFromFile(dir / "P.vbp")->VBComponents()->Item(1);
    ASSERT_EQ(c->CodeModule()->CountOfLines(), 3);
    c->CodeModule()->DeleteLines(3, 1);
    try {
        c->SaveAs(c->FileNames(1));
        ADD_FAILURE() << "saved";
    } catch (const vb::Error& e) {
        EXPECT_NE(e.Description().find("CR"), std::string::npos) << e.Description();
    }
    EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), text);
    EXPECT_TRUE(c->IsDirty());
}

// What the code automation puts into a file that mixes line ends in one run and takes out in a
// later one (which reads what the first wrote) leaves every line with its own end, also where lines
// were numbered in place while others were added around them, and where a line it added stays.
TEST(RoundTrip, MixedLineEndsSurviveAnInsertionAndARemovalInSeparateRuns) {
    const std::string text =
        "Attribute VB_Name = \"modA\"\r\nSub A()\n    x = 1\r\n    y = 2\n\n    z = 3\r\nEnd Sub\n\r\n"
        "Sub B()\r\n    x = 1\nEnd Sub\r\n";
    const std::vector<std::string> handler = {"    Exit Sub", "hErr:", "    Resume Next"};
    // The body lines of each procedure: from after its Sub line to before its End Sub.
    const auto bodies = [](CodeModule& code) {
        std::vector<std::pair<long, long>> spans;
        for (long l = 1; l <= code.CountOfLines(); ++l) {
            if (code.Lines(l, 1).rfind("Sub ", 0) == 0) spans.emplace_back(l + 1, l + 1);
            if (code.Lines(l, 1) == "End Sub") spans.back().second = l;
        }
        return spans;
    };
    const auto insert = [&](CodeModule& code, bool numbers, bool handlers) {
        auto spans = bodies(code);
        for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
            long end = it->second;
            if (handlers) {
                for (auto h = handler.rbegin(); h != handler.rend(); ++h) code.InsertLines(end, *h);
                code.InsertLines(it->first, "    On Error GoTo hErr");
                end += static_cast<long>(handler.size()) + 1;
            }
            if (!numbers) continue;
            for (long l = it->first, n = 10; l < end; ++l) {
                const std::string line = code.Lines(l, 1);
                if (!line.empty() && line != "hErr:") code.ReplaceLine(l, std::to_string(n++ * 10) + ": " + line);
            }
        }
    };
    const auto remove = [&](CodeModule& code) {
        for (long l = code.CountOfLines(); l >= 1; --l) {
            std::string line = code.Lines(l, 1);
            const auto colon = line.find(": ");
            if (colon != std::string::npos && colon > 0 &&
                line.find_first_not_of("0123456789") == colon) {
                line.erase(0, colon + 2);
                code.ReplaceLine(l, line);
            }
            // The entry line stays, switching error handling off, as the suite's remover leaves it.
            if (line == "    On Error GoTo hErr") code.ReplaceLine(l, "    On Error GoTo 0");
            if (line == handler[0] || line == handler[1] || line == handler[2]) code.DeleteLines(l, 1);
        }
    };
    struct Edits {
        bool numbers;
        bool handlers;
    };
    for (const Edits edits : {Edits{true, false}, Edits{false, true}, Edits{true, true}}) {
        SCOPED_TRACE(std::string(edits.numbers ? "numbers " : "") + (edits.handlers ? "handlers" : ""));
        ScratchFolder dir;
        Spit(dir.Dir() / "modA.bas", text);
        Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\n");
        for (const bool inserting : {true, false}) {
            auto vbe = VBE::Create();
            auto c = vbe->VBProjects()->AddFromFile(dir / "P.vbp")->VBComponents()->Item(1);
            if (inserting)
                insert(*c->CodeModule(), edits.numbers, edits.handlers);
            else
                remove(*c->CodeModule());
            c->SaveAs(c->FileNames(1));
        }
        std::string expected = text;
        if (edits.handlers) {
            // The entry line left behind ends as the header above it does.
            for (const std::string end : {"\n", "\r\n"}) {
                const std::string sub = (end == "\n" ? "Sub A()" : "Sub B()") + end;
                expected.insert(expected.find(sub) + sub.size(), "    On Error GoTo 0" + end);
            }
        }
        EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), expected);
    }
}

}  // namespace
}  // namespace vbide
