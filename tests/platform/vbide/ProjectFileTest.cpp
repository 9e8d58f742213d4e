// The .vbp and .vbg readers on their own: every form of line end and every line kept as read, values
// read as the IDE reads them, and keys set where the IDE would put them.
#include <gtest/gtest.h>

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/files/GroupFile.h"
#include "platform/vbide/files/LineFile.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {
namespace {

TEST(ProjectFileText, SavesEveryFormOfLineEndAsRead) {
    const char* texts[] = {
        "Type=Exe\r\nModule=modA; modA.bas\r\nName=\"P\"\r\n",
        "Type=Exe\nModule=modA; modA.bas\nName=\"P\"\n",
        "Type=Exe\r\nName=\"P\"\r\nModule=modA; modA.bas",  // an item line last, without line end
        "Type=Exe\r\nName=\"P\"\n\r\n[Section]\nKey=1",       // mixed
        "Type=Exe\r\n\r\n\r\n",
        "Type=Exe\r\nTitle=\"a\rb\"\r\n",                      // a lone CR stays inside its line
    };
    for (const char* text : texts) {
        EXPECT_EQ(ProjectFile::Parse(text)->Save(), text);
    }
}

TEST(ProjectFileText, ValuesAreReadBeforeTheSectionsOnly) {
    auto f = ProjectFile::Parse(
        "Type=OleDll\r\nReference=*\\G{1}#2.0#0#a.tlb#A\r\nReference=*\\G{2}#1.0#0#b.dll#B\r\n"
        "Object={3}#1.0#0; c.ocx\r\nstartup=\"(None)\"\r\nName=\"Lib\"\r\nTitle=\"Bot\xE3o = \xA9\"\r\n\r\n"
        "[MS Transaction Server]\r\nName=\"Other\"\r\nReference=x\r\n");
    EXPECT_EQ(f->Value("Type"), "OleDll");
    EXPECT_EQ(f->Value("Startup"), "(None)") << "keys compare without letter case";
    EXPECT_EQ(f->Value("Name"), "Lib");
    EXPECT_EQ(f->Value("Title"), "Bot\xE3o = \xA9") << "only the first '=' separates key and value";
    EXPECT_EQ(f->Count("Reference"), 2);
    EXPECT_EQ(f->Count("Object"), 1);
    EXPECT_EQ(f->Value("HelpFile"), "");
    EXPECT_FALSE(f->Has("HelpFile"));
}

TEST(ProjectFileText, SetValueReplacesInPlaceOrAddsBeforeTheSections) {
    auto f = ProjectFile::Parse("Type=Exe\r\nName=\"A\"\r\n\r\n[S]\r\nK=1\r\n");
    f->SetValue("Name", "\"B\"");
    f->SetValue("HelpFile", "\"\"");
    EXPECT_EQ(f->Save(), "Type=Exe\r\nName=\"B\"\r\nHelpFile=\"\"\r\n\r\n[S]\r\nK=1\r\n");
}

TEST(ProjectFileText, ComponentLinesAndTheirParts) {
    struct Row {
        const char* line;
        long type;
        const char* name;
        const char* path;
    };
    const Row rows[] = {
        {"Module=modMain; Modules\\modMain.bas", vbext_ct_StdModule, "modMain", "Modules\\modMain.bas"},
        {"Class=CInvoice; Classes\\CInvoice.cls", vbext_ct_ClassModule, "CInvoice", "Classes\\CInvoice.cls"},
        {"Form=Forms\\frmMain.frm", vbext_ct_VBForm, "", "Forms\\frmMain.frm"},
        {"UserControl=Controls\\ctlAmount.ctl", vbext_ct_UserControl, "", "Controls\\ctlAmount.ctl"},
        {"PropertyPage=Controls\\pagAmount.pag", vbext_ct_PropPage, "", "Controls\\pagAmount.pag"},
        {"UserDocument=Docs\\docInvoice.dob", vbext_ct_DocObject, "", "Docs\\docInvoice.dob"},
        {"Designer=Connect.Dsr", vbext_ct_ActiveXDesigner, "", "Connect.Dsr"},
        {"RelatedDoc=README.TXT", vbext_ct_RelatedDocument, "", "README.TXT"},
        {"ResFile32=\"Billing.RES\"", vbext_ct_ResFile, "", "Billing.RES"},
        {"Module=modText; Tool Kit\\Text Utils.bas", vbext_ct_StdModule, "modText", "Tool Kit\\Text Utils.bas"},
        {"Reference=*\\G{00020430}#2.0#0#x.tlb#OLE", 0, "", ""},
        {"Object={F9043C88}#1.2#0; COMDLG32.OCX", 0, "", ""},
    };
    for (const auto& r : rows) {
        const auto key = ProjectFile::KeyOf(r.line);
        EXPECT_EQ(ProjectFile::ComponentTypeOfKey(key), r.type) << r.line;
        if (r.type == 0) continue;
        EXPECT_EQ(ProjectFile::NameOfValue(key, ProjectFile::ValueOf(r.line)), r.name) << r.line;
        EXPECT_EQ(ProjectFile::PathOfValue(key, ProjectFile::ValueOf(r.line)), r.path) << r.line;
        if (r.type != vbext_ct_VBForm || std::string(r.line).rfind("Form=", 0) == 0) {
            EXPECT_EQ(ProjectFile::ComponentLine(r.type, r.name, r.path), r.line);
        }
    }
    EXPECT_EQ(ProjectFile::KeyOf("[MS Transaction Server]"), "");
}

TEST(GroupFileText, NeedsItsFirstLineAndKeepsEveryLine) {
    EXPECT_EQ(vb::TryStep([] { GroupFile::Parse("Project=a.vbp\r\n", "/g.vbg"); }), kErrBadFileFormat);
    EXPECT_EQ(vb::TryStep([] { GroupFile::Parse("", "/g.vbg"); }), kErrBadFileFormat);
    const std::string text = "VBGROUP 5.0\nProject=a.vbp\nStartupProject=b\\b.vbp\n; note\n";
    EXPECT_EQ(GroupFile::Parse(text, "/g.vbg")->Save({}, nullptr, "/"), text);
    EXPECT_TRUE(GroupFile::IsStartupLine("StartupProject=b\\b.vbp"));
    EXPECT_TRUE(GroupFile::IsProjectLine("project=a.vbp"));
}

TEST(LineFileText, MixedFilesKeepTheEndOfEveryLineAnEditLeft) {
    std::vector<std::string> lines;
    const auto f = LineFile::Split("a\r\nb\nc\r\nd\ne", lines);
    ASSERT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(f.Mixed());
    EXPECT_FALSE(f.FinalEol());
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    } cases[] = {
        {{"a", "b", "c", "d", "e"}, "a\r\nb\nc\r\nd\ne"},                 // unchanged: byte for byte
        {{"a", "new", "b", "c", "d", "e"}, "a\r\nnew\r\nb\nc\r\nd\ne"},   // added lines end in CRLF
        {{"a", "c", "d", "e"}, "a\r\nc\r\nd\ne"},                        // removed: the rest keep theirs
        {{"a", "B", "c", "d", "e"}, "a\r\nB\nc\r\nd\ne"},                 // changed in place: the old end
        {{"a", "B", "x", "c", "d", "e"}, "a\r\nB\nx\r\nc\r\nd\ne"},
        {{"x", "a", "b", "y", "d", "e", "z"}, "x\r\na\r\nb\ny\r\nd\ne\r\nz"},
        {{"x", "y", "z"}, "x\r\ny\nz"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Join(c.lines), c.bytes) << ::testing::PrintToString(c.lines);

    const auto lf = LineFile::Split("a\nb\n", lines);
    EXPECT_EQ(lf.Form(), LineFile::Eol::Lf);
    EXPECT_EQ(lf.Join({"a", "new", "b"}), "a\nnew\nb\n");
    const auto none = LineFile::Split("", lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(none.Join({"first"}), "first\r\n") << "an empty file gets VB6's own line end";
}

// Each line ends where its own end is in a file of CR line ends, whatever ends a few of its lines
// have; in a file of CRLF or LF line ends a lone CR is part of its line.
TEST(LineFileText, ALineOfAFileOfCarriageReturnsEndsWhereItsOwnEndIs) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\rb\rc\r", {"a", "b", "c"}},
        {"a\rb\rc\n", {"a", "b", "c"}},
        {"a\rb\rc\r\n", {"a", "b", "c"}},
        {"a\rb\r\nc\nd\re", {"a", "b", "c", "d", "e"}},
        {"a\r\rb\n", {"a", "", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\nb\rc\r\n", {"a", "b\rc"}},
        {"a\nb\rc\nd\n", {"a", "b\rc", "d"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        const auto f = LineFile::Split(c.bytes, lines);
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(f.Join(lines), c.bytes) << ::testing::PrintToString(c.bytes);
    }
    std::vector<std::string> lines;
    const auto f = LineFile::Split("a\rb\r\n", lines);
    EXPECT_EQ(f.Join({"a", "new", "b"}), "a\rnew\rb\r\n") << "an added line takes the file's own end";
}

// Line ends are looked for many bytes at a time; wherever one falls (at the start, the middle or the
// end of such a stretch, a CR on one side of a boundary and its LF on the other), every line comes
// out whole and the file is written back byte for byte.
TEST(LineFileText, SplitsAtEveryLineEndWhereverItFalls) {
    const std::string ends[] = {"\r\n", "\n"};
    for (std::size_t first = 0; first < 40; ++first) {
        for (const std::string& end : ends) {
            for (const bool mixed : {false, true}) {
                for (const bool unterminated : {false, true}) {
                    // Lines of every length from `first` on, a lone CR inside some of them.
                    std::string bytes;
                    std::vector<std::string> expected;
                    for (std::size_t k = 0; k < 12; ++k) {
                        std::string line(first + k * 3, static_cast<char>('a' + k));
                        if (k % 4 == 1 && !line.empty()) line[line.size() / 2] = '\r';
                        expected.push_back(line);
                        bytes += line;
                        const std::string other = end == "\n" ? "\r\n" : "\n";
                        if (k + 1 < 12 || !unterminated) bytes += mixed && k % 3 == 2 ? other : end;
                    }
                    std::vector<std::string> lines;
                    const auto f = LineFile::Split(bytes, lines);
                    const std::string where = "first " + std::to_string(first) + (mixed ? ", mixed" : "") +
                                              (unterminated ? ", no last end" : "");
                    EXPECT_EQ(lines, expected) << where;
                    EXPECT_EQ(f.FinalEol(), !unterminated) << where;
                    EXPECT_EQ(f.Join(lines), bytes) << where;
                }
            }
        }
    }
    // A file long enough that the line ends are counted in several rounds, its only CRs in the last
    // line: still split at LF, not read as a file of CR line ends.
    std::string bytes;
    for (int k = 0; k < 20000; ++k) bytes += k % 7 == 0 ? "\n" : "x\n";
    bytes += "a\rb";
    std::vector<std::string> lines;
    const auto f = LineFile::Split(bytes, lines);
    ASSERT_EQ(lines.size(), 20001u);
    EXPECT_EQ(lines.back(), "a\rb");
    EXPECT_EQ(f.Form(), LineFile::Eol::Lf);
    EXPECT_EQ(f.Join(lines), bytes);
}

// The same in a file of CR line ends, split at every CR, CRLF and LF: wherever an end falls, also a
// CRLF across a boundary and a CR as the last byte, each line comes out whole with its own end.
TEST(LineFileText, SplitsAFileOfCarriageReturnsAtEveryEndWhereverItFalls) {
    const std::pair<const char*, LineEnd> ends[] = {{"\r", LineEnd::Cr},   {"\r\n", LineEnd::CrLf}, {"\r", LineEnd::Cr},
                                                    {"\n", LineEnd::Lf},   {"\r", LineEnd::Cr}};
    for (std::size_t first = 0; first < 40; ++first) {
        for (const bool unterminated : {false, true}) {
            std::string bytes;
            std::vector<std::string_view> expected;
            std::vector<LineEnd> expectedEnds;
            std::vector<std::string> texts;
            texts.reserve(12);
            for (std::size_t k = 0; k < 12; ++k) {
                texts.emplace_back(first + k * 3 % 17, static_cast<char>('a' + k));
                bytes += texts.back();
                expected.push_back(texts.back());
                const auto& [end, kind] = ends[(first + k) % 5];
                expectedEnds.push_back(k + 1 < 12 || !unterminated ? kind : LineEnd::Cr);
                if (k + 1 < 12 || !unterminated) bytes += end;
            }
            std::vector<std::string_view> lines;
            std::vector<LineEnd> lineEnds;
            const auto f = LineFile::Split(bytes, lines, lineEnds);
            const std::string where = "first " + std::to_string(first) + (unterminated ? ", no last end" : "");
            EXPECT_EQ(f.Form(), LineFile::Eol::Cr) << where;
            EXPECT_EQ(lines, expected) << where;
            EXPECT_EQ(lineEnds, expectedEnds) << where;
            EXPECT_EQ(f.FinalEol(), !unterminated) << where;
            EXPECT_EQ(f.Write({}, {}, std::vector<std::string>(lines.begin(), lines.end()), lineEnds), bytes) << where;
        }
    }
}

// A component's path as the project file writes it, under the project's folder, comes out in one
// normal form however it is written, so that the same file is always the same path.
TEST(ProjectFileText, EntryPathsJoinTheProjectFolderInTheirNormalForm) {
    struct Case {
        std::string folder;
        std::string relative;
        std::string path;
    } cases[] = {
        {"/p/Billing", "modA.bas", "/p/Billing/modA.bas"},
        {"/p/Billing", "Code\\Sub\\modA.bas", "/p/Billing/Code/Sub/modA.bas"},
        {"/p/Billing", "Code/modA.bas", "/p/Billing/Code/modA.bas"},
        {"/p/Billing", "..\\Shared\\modA.bas", "/p/Shared/modA.bas"},
        {"/p/Billing", ".\\modA.bas", "/p/Billing/modA.bas"},
        {"/p/Billing", "Code\\\\modA.bas", "/p/Billing/Code/modA.bas"},
        {"/p/Billing", "Code\\.\\..\\modA.bas", "/p/Billing/modA.bas"},
        {"/p/Billing", "/abs/modA.bas", "/abs/modA.bas"},
        {"/p/Billing", "\\abs\\modA.bas", "/abs/modA.bas"},
        {"/p/Billing/", "modA.bas", "/p/Billing/modA.bas"},
        {"/p/./Billing", "modA.bas", "/p/Billing/modA.bas"},
        {"/p/x/../Billing", "modA.bas", "/p/Billing/modA.bas"},
        {"/", "modA.bas", "/modA.bas"},
        {"/p/Billing", "Code\\", "/p/Billing/Code/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectPath(c.folder, c.relative), c.path) << c.folder << " + " << c.relative;
        EXPECT_EQ(ResolvePath(c.folder, c.relative), c.path) << "nothing on disk: " << c.folder << " + " << c.relative;
    }
}

}  // namespace
}  // namespace vbide
