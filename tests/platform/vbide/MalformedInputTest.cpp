// Unreadable or malformed input: a clear error or a partially loaded project, never a crash, and
// never a file written back that differs from what was read.
#include <gtest/gtest.h>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"

namespace vbide {
namespace {

using namespace files_testing;

// The only component expected to load in every case; it is compared byte for byte after saving, so
// a save must keep its CRLF endings and its blank line exactly as read.
const std::string kGoodModule = "Attribute VB_Name = \"modGood\"\r\nOption Explicit\r\n\r\nSub Go()\r\nEnd Sub\r\n";
// Lists three components (modGood, modBad, frmBad), which is why each case expects 3 minus the
// loaded count as load errors; the Startup line and the [Tool] section must also come back
// unchanged from a save.
const std::string kProject =
    "Type=Exe\r\nModule=modGood; modGood.bas\r\nModule=modBad; modBad.bas\r\nForm=frmBad.frm\r\n"
    "Startup=\"Sub Main\"\r\nName=\"Damaged\"\r\n\r\n[Tool]\r\nKey=1\r\n";

// Produces the same bytes on every run: a linear congruential step from a fixed seed, keeping bits
// 16 to 23 of the state as each byte. The middle byte is then forced to NUL so the input also
// holds an embedded zero.
std::string Garbage(std::size_t n) {
    std::string s;
    unsigned v = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        s += static_cast<char>((v >> 16) & 0xFF);
    }
    s[n / 2] = '\0';
    return s;
}

// One damage case. An empty string means the file is not written at all, so the project lists a
// file that is missing; expectedLoaded includes modGood.
struct BadComponent {
    const char* what;
    std::string modBad;   // "" = file missing
    std::string frmBad;   // "" = file missing
    long expectedLoaded;  // components that load
};

class DamagedProject : public ::testing::TestWithParam<BadComponent> {};

// Writes the project, the good module and whichever bad files the case has, loads it, then saves
// everything and checks that no file changed.
TEST_P(DamagedProject, LoadsPartiallyAndWritesNothingBack) {
    const auto& c = GetParam();
    ScratchFolder dir;
    Spit(dir.Dir() / "P.vbp", kProject);
    Spit(dir.Dir() / "modGood.bas", kGoodModule);
    if (!c.modBad.empty()) Spit(dir.Dir() / "modBad.bas", c.modBad);
    if (!c.frmBad.empty()) Spit(dir.Dir() / "frmBad.frm", c.frmBad);

    auto vbe = VBE::Create();
    auto p = vbe->VBProjects()->AddFromFile(dir / "P.vbp");
    EXPECT_EQ(p->VBComponents()->Count(), c.expectedLoaded) << c.what;
    EXPECT_EQ(p->VBComponents()->Item(1)->Name(), "modGood");
    // Every listed component that fails to load leaves exactly one load error: with 1 loaded there
    // are 2 errors, with 3 loaded none.
    EXPECT_EQ(static_cast<long>(p->LoadErrors().size()), 3 - c.expectedLoaded) << c.what;

    // Saving the project keeps the lines of what did not load, and leaves the bad files alone.
    for (const auto& comp : *p->VBComponents()) comp->SaveAs(comp->FileNames(1));
    // The project is saved under its own path after the components, and it must still list the
    // components that did not load.
    p->SaveAs(p->FileName());
    EXPECT_EQ(Slurp(dir.Dir() / "P.vbp"), kProject);
    EXPECT_EQ(Slurp(dir.Dir() / "modGood.bas"), kGoodModule);
    // Saving must not create a file that was missing at load time.
    EXPECT_EQ(fs::exists(dir.Dir() / "modBad.bas"), !c.modBad.empty());
    if (!c.modBad.empty()) {
        // EXPECT_TRUE on == reports only a mismatch and never prints the contents, which in the
        // garbage case are binary.
        EXPECT_TRUE(Slurp(dir.Dir() / "modBad.bas") == c.modBad);
    }
    if (!c.frmBad.empty()) {
        EXPECT_TRUE(Slurp(dir.Dir() / "frmBad.frm") == c.frmBad);
    }
}

// A form whose Begin and End nest correctly; it serves as frmBad in the cases where only the
// module is damaged.
const std::string kGoodForm =
    "VERSION 5.00\r\nBegin VB.Form frmBad \r\n   Caption = \"x\"\r\n   Begin VB.Label lbl \r\n   End\r\nEnd\r\n"
    "Attribute VB_Name = \"frmBad\"\r\n";

// For example, the letter case loads all 3 components, because the module takes its name from the
// project entry; garbage in both files leaves only modGood; every other case breaks exactly one of
// the two bad components.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProject,
    ::testing::Values(
        BadComponent{"missing files", "", "", 1},
        // A module file is plain text: without a VB_Name line the project file's entry names it.
        BadComponent{"a letter listed as a module", "Dear reader,\r\nthis is a letter.\r\n", kGoodForm, 3},
        BadComponent{"binary garbage", Garbage(4096), Garbage(300), 1},
        BadComponent{"no End for the form", kGoodModule.substr(0, 0) + "Attribute VB_Name = \"modBad\"\r\n",
                     "VERSION 5.00\r\nBegin VB.Form frmBad \r\n   Begin VB.Label lbl \r\n   End\r\n"
                     "Attribute VB_Name = \"frmBad\"\r\n",
                     2},
        BadComponent{"EndProperty closing a Begin", "Attribute VB_Name = \"modBad\"\r\n",
                     "VERSION 5.00\r\nBegin VB.Form frmBad \r\n   Begin VB.Label lbl \r\n   EndProperty\r\nEnd\r\n"
                     "Attribute VB_Name = \"frmBad\"\r\n",
                     2},
        BadComponent{"a form listed as a module", kGoodForm, kGoodForm, 2},
        BadComponent{"a module listed as a form", "Attribute VB_Name = \"modBad\"\r\n",
                     "Attribute VB_Name = \"frmBad\"\r\nSub X()\r\nEnd Sub\r\n", 2},
        BadComponent{"a name that is not an identifier", "Attribute VB_Name = \"mod Bad\"\r\n", kGoodForm, 2},
        BadComponent{"the name of another component", "Attribute VB_Name = \"MODGOOD\"\r\n", kGoodForm, 2}),
    [](const auto& info) {
        // gtest names take only letters, digits and underscores, so spaces and hyphens become
        // underscores, e.g. "no End for the form" becomes no_End_for_the_form.
        std::string n;
        for (const char ch : std::string(info.param.what)) n += (ch == ' ' || ch == '-') ? '_' : ch;
        return n;
    });

// A load error must quote the offending project-file line verbatim and give the reason, here a
// file in a folder that does not exist.
TEST(DamagedProject, LoadErrorsNameTheLineAndTheReason) {
    ScratchFolder dir;
    Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modGone; Gone\\modGone.bas\r\n");
    auto p = VBE::Create()->VBProjects()->AddFromFile(dir / "P.vbp");
    ASSERT_EQ(p->LoadErrors().size(), 1u);
    EXPECT_NE(p->LoadErrors()[0].find("Module=modGone; Gone\\modGone.bas"), std::string::npos);
    EXPECT_NE(p->LoadErrors()[0].find("File not found"), std::string::npos);
}

// The code line is 11 characters of `Const S = "`, then 100000 x's, then the closing quote, 100012
// in all. The Attribute line is not counted among the code lines, so CountOfLines is 1, and saving
// must restore that line byte for byte.
TEST(DamagedProject, VeryLongLineLoadsAndRoundTrips) {
    ScratchFolder dir;
    const std::string text = "Attribute VB_Name = \"modLong\"\r\nConst S = \"" + std::string(100000, 'x') + "\"\r\n";
    Spit(dir.Dir() / "modLong.bas", text);
    Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nModule=modLong; modLong.bas\r\n");
    auto c = VBE::Create()->VBProjects()->AddFromFile(dir / "P.vbp")->VBComponents()->Item(1);
    EXPECT_EQ(c->CodeModule()->CountOfLines(), 1);
    EXPECT_EQ(c->CodeModule()->Lines(1, 1).size(), 100012u);
    c->SaveAs(dir / "copy.bas");
    EXPECT_TRUE(Slurp(dir.Dir() / "copy.bas") == text);
}

TEST(DamagedProject, FilesThatAreNoProjectRaiseClearErrors) {
    ScratchFolder dir;
    Spit(dir.Dir() / "garbage.vbp", Garbage(2000));
    Spit(dir.Dir() / "letter.vbp", "Dear reader,\r\nthis is no project.\r\n");
    Spit(dir.Dir() / "empty.vbp", "");
    Spit(dir.Dir() / "letter.vbg", "Project=x.vbp\r\n");
    auto vbe = VBE::Create();
    // The .vbg holds a Project line but lacks the VBGROUP header that the group test below starts
    // with, so it is rejected as a bad format like the other non-projects.
    const std::pair<std::string, long> cases[] = {{"garbage.vbp", kErrBadFileFormat}, {"letter.vbp", kErrBadFileFormat},
                                                  {"empty.vbp", kErrBadFileFormat},   {"letter.vbg", kErrBadFileFormat},
                                                  {"missing.vbp", vb::kErrFileNotFound}, {"missing.vbg", vb::kErrFileNotFound}};
    for (const auto& [file, number] : cases) {
        const std::string path = dir / file;
        EXPECT_EQ(vb::TryStep([&] { vbe->VBProjects()->AddFromFile(path); }), number) << file;
    }
    // A failed AddFromFile must leave nothing behind: no project in the collection and none
    // active.
    EXPECT_EQ(vbe->VBProjects()->Count(), 0);
    EXPECT_FALSE(vbe->ActiveVBProject());
}

// The group still opens and returns its start-up project. The missing project becomes a group load
// error, and saving the group must keep its Project line.
TEST(DamagedProject, GroupWithAMissingProjectKeepsItsLine) {
    ScratchFolder dir;
    const std::string group = "VBGROUP 5.0\r\nProject=Gone\\Gone.vbp\r\nStartupProject=App\\App.vbp\r\n";
    Spit(dir.Dir() / "G.vbg", group);
    Spit(dir.Dir() / "App" / "App.vbp", "Type=Exe\r\nName=\"App\"\r\n");
    auto vbe = VBE::Create();
    auto opened = vbe->VBProjects()->AddFromFile(dir / "G.vbg");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Name(), "App");
    EXPECT_EQ(vbe->VBProjects()->Count(), 1);
    ASSERT_EQ(vbe->VBProjects()->GroupLoadErrors().size(), 1u);
    vbe->VBProjects()->SaveGroupAs(vbe->VBProjects()->GroupFileName());
    EXPECT_EQ(Slurp(dir.Dir() / "G.vbg"), group);
}

// The project file names CODE\MODGOOD.BAS while the disk holds Code/modGood.bas. The component
// reports the path with the case on disk, yet saving rewrites the project line exactly as it was
// written.
TEST(DamagedProject, CaseOfPathsInTheProjectFileDoesNotMatter) {
    ScratchFolder dir;
    Spit(dir.Dir() / "Code" / "modGood.bas", kGoodModule);
    const std::string vbp = "Type=Exe\r\nModule=modGood; CODE\\MODGOOD.BAS\r\n";
    Spit(dir.Dir() / "P.vbp", vbp);
    auto p = VBE::Create()->VBProjects()->AddFromFile(dir / "P.vbp");
    ASSERT_EQ(p->VBComponents()->Count(), 1);
    EXPECT_EQ(ToNativePath(p->VBComponents()->Item(1)->FileNames(1)), (dir.Dir() / "Code" / "modGood.bas").string());
    p->SaveAs(p->FileName());
    EXPECT_EQ(Slurp(dir.Dir() / "P.vbp"), vbp);
}

}  // namespace
}  // namespace vbide
