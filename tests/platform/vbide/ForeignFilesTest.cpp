// Projects from someone else's archive or clone: names that are no names, files that are links,
// special files or read-only, the same project opened twice, a module two projects share.  Each
// gives the IDE's error with the file's name, and nothing is written through, over or past what the
// user can see.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/fso/FileSystem.h"

namespace vbide {
namespace {

using namespace files_testing;

const std::string kPlainModule = "Attribute VB_Name = \"modA\"\r\nSub A()\r\nEnd Sub\r\n";

std::string Described(const std::function<void()>& step, long& number) {
    try {
        step();
    } catch (const vb::Error& e) {
        number = e.Number();
        return e.Description();
    }
    number = 0;
    return "";
}

TEST(ForeignFiles, ProjectNamesAreCheckedAsTheIdeChecksThem) {
    struct Case {
        std::string line;
        bool loads;
    } cases[] = {
        {"Name=\"Billing\"", true},
        {"Name=\"Billing_2\"", true},
        {"Name=\"a b\"", false},
        {"Name=\"1st\"", false},
        {"Name=\"..\\..\\x\"", false},
        {"Name=\"Bill/ing\"", false},
        {"Name=\"\"", false},
        {"Name=\"" + std::string(41, 'a') + "\"", false},
    };
    for (const auto& c : cases) {
        ScratchFolder dir;
        Spit(dir.Dir() / "P.vbp", "Type=Exe\r\n" + c.line + "\r\n");
        auto vbe = VBE::Create();
        long number = 0;
        const std::string text = Described([&] { vbe->VBProjects()->AddFromFile(dir / "P.vbp"); }, number);
        EXPECT_EQ(number, c.loads ? 0 : kErrBadFileFormat) << c.line;
        EXPECT_EQ(vbe->VBProjects()->Count(), c.loads ? 1 : 0) << c.line;
        if (!c.loads) {
            EXPECT_NE(text.find("P.vbp"), std::string::npos) << text;
            EXPECT_NE(text.find("invalid project name"), std::string::npos) << text;
        }
    }
}

// What a project file may name, or the user may open, that is no file to read: each is an error,
// at once (a FIFO would wait for a writer forever, /dev/zero never ends).
TEST(ForeignFiles, OnlyRegularFilesAreReadAsProjectsAndComponents) {
    ScratchFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.bas").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.vbp").c_str(), 0644), 0);
    fs::create_directory(dir.Dir() / "folder.bas");
    {
        const int fd = ::open((dir / "huge.bas").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(fso::kMaxReadBytes + 1)), 0);
        ::close(fd);
    }
    Spit(dir.Dir() / "modA.bas", kPlainModule);
    Spit(dir.Dir() / "P.vbp",
         "Type=Exe\r\nModule=modA; modA.bas\r\nModule=modZ; /dev/zero\r\nModule=modF; fifo.bas\r\n"
         "Module=modD; folder.bas\r\nModule=modH; huge.bas\r\nName=\"P\"\r\n");
    auto vbe = VBE::Create();
    auto p = vbe->VBProjects()->AddFromFile(dir / "P.vbp");
    EXPECT_EQ(p->VBComponents()->Count(), 1);
    const std::pair<std::string, std::string> errors[] = {
        {"/dev/zero", "not a regular file"},
        {"fifo.bas", "not a regular file"},
        {"folder.bas", "not a regular file"},
        {"huge.bas", "larger than"},
    };
    ASSERT_EQ(p->LoadErrors().size(), std::size(errors));
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        EXPECT_NE(p->LoadErrors()[i].find(errors[i].first), std::string::npos) << p->LoadErrors()[i];
        EXPECT_NE(p->LoadErrors()[i].find(errors[i].second), std::string::npos) << p->LoadErrors()[i];
    }
    for (const std::string& path : {std::string("/dev/zero"), dir / "fifo.vbp", dir.Dir().string()}) {
        EXPECT_EQ(vb::TryStep([&] { vbe->VBProjects()->AddFromFile(path); }), kErrPathFileAccess) << path;
    }
    EXPECT_EQ(vbe->VBProjects()->Count(), 1);
}

// Opened a second time, the unedited copy would later be saved over the first one's edits.
TEST(ForeignFiles, TheSameProjectCannotBeOpenTwice) {
    ScratchFolder dir;
    Spit(dir.Dir() / "App" / "App.vbp", "Type=Exe\r\nModule=modA; modA.bas\r\nName=\"App\"\r\n");
    Spit(dir.Dir() / "App" / "modA.bas", kPlainModule);
    Spit(dir.Dir() / "Other" / "Other.vbp", "Type=Exe\r\nName=\"Other\"\r\n");
    fs::create_directory_symlink(dir.Dir() / "App", dir.Dir() / "Link");
    Spit(dir.Dir() / "G.vbg", "VBGROUP 5.0\r\nStartupProject=App\\App.vbp\r\nProject=Other\\Other.vbp\r\n");
    Spit(dir.Dir() / "Twice.vbg", "VBGROUP 5.0\r\nProject=Other\\Other.vbp\r\nProject=Other\\..\\Other\\Other.vbp\r\n");

    auto vbe = VBE::Create();
    vbe->VBProjects()->AddFromFile(dir / "App/App.vbp");
    for (const std::string& path : {dir / "App/App.vbp", dir / "Link/App.vbp", dir / "App/../App/App.vbp"}) {
        long number = 0;
        const std::string text = Described([&] { vbe->VBProjects()->AddFromFile(path); }, number);
        EXPECT_EQ(number, vb::kErrInvalidCall) << path;
        EXPECT_NE(text.find("already open"), std::string::npos) << text;
    }
    EXPECT_EQ(vbe->VBProjects()->Count(), 1);

    // As a member of a group: the member already open is refused, the others open.
    vbe->VBProjects()->AddFromFile(dir / "G.vbg");
    EXPECT_EQ(vbe->VBProjects()->Count(), 2);
    ASSERT_EQ(vbe->VBProjects()->GroupLoadErrors().size(), 1u);
    EXPECT_NE(vbe->VBProjects()->GroupLoadErrors()[0].find("already open"), std::string::npos);

    auto fresh = VBE::Create();
    fresh->VBProjects()->AddFromFile(dir / "Twice.vbg");
    EXPECT_EQ(fresh->VBProjects()->Count(), 1);
    EXPECT_EQ(fresh->VBProjects()->GroupLoadErrors().size(), 1u);
}

// Saving over a file the user cannot see into: a read-only file, a link, a special file.  The save
// fails with error 75 naming the file and why; the file, and what a link points to, stay as they
// were, and the designer's binary companion is not copied either.
TEST(ForeignFiles, SavesNeverGoOverReadOnlyFilesLinksOrSpecialFiles) {
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&)> prepare;
        const char* told;
    } cases[] = {
        {"read-only", [](const ScratchFolder& d) { ASSERT_EQ(::chmod((d / "frmA.frm").c_str(), 0444), 0); }, "read-only"},
        {"link",
         [](const ScratchFolder& d) {
             fs::rename(d.Dir() / "frmA.frm", d.Dir() / "elsewhere.frm");
             fs::create_symlink(d.Dir() / "elsewhere.frm", d.Dir() / "frmA.frm");
         },
         "symbolic link"},
        {"dangling link",
         [](const ScratchFolder& d) {
             fs::remove(d.Dir() / "frmA.frm");
             fs::create_symlink(d.Dir() / "nowhere.frm", d.Dir() / "frmA.frm");
         },
         "symbolic link"},
        {"fifo",
         [](const ScratchFolder& d) {
             fs::remove(d.Dir() / "frmA.frm");
             ASSERT_EQ(::mkfifo((d / "frmA.frm").c_str(), 0644), 0);
         },
         "not a regular file"},
    };
    const std::string form =
        "VERSION 5.00\r\nBegin VB.Form frmA \r\n   Caption = \"x\"\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\nSub F()\r\nEnd Sub\r\n";
    for (const auto& c : cases) {
        ScratchFolder dir;
        Spit(dir.Dir() / "frmA.frm", form);
        Spit(dir.Dir() / "frmA.frx", "binary");
        Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nForm=frmA.frm\r\nName=\"P\"\r\n");
        auto vbe = VBE::Create();
        auto p = vbe->VBProjects()->AddFromFile(dir / "P.vbp");
        auto c1 = p->VBComponents()->Item("frmA");
        c1->CodeModule()->InsertLines(1, "' edited");
        c.prepare(dir);
        long number = 0;
        const std::string text = Described([&] { c1->SaveAs(dir / "frmA.frm"); }, number);
        EXPECT_EQ(number, kErrPathFileAccess) << c.what;
        EXPECT_NE(text.find("frmA.frm"), std::string::npos) << text;
        EXPECT_NE(text.find(c.told), std::string::npos) << text;
        EXPECT_TRUE(c1->IsDirty()) << c.what;
        if (fs::exists(dir.Dir() / "elsewhere.frm")) {
            EXPECT_EQ(Slurp(dir.Dir() / "elsewhere.frm"), form);
        }
        EXPECT_FALSE(fs::exists(dir.Dir() / "nowhere.frm")) << c.what;
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(dir.Dir() / "frmA.frm")), std::string(c.what) == "read-only");
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Dir())) ++files;
        EXPECT_EQ(files, fs::exists(dir.Dir() / "elsewhere.frm") ? 4u : 3u) << c.what << ": nothing new beside";
    }
}

TEST(ForeignFiles, AReadOnlyProjectFileIsNotOverwritten) {
    ScratchFolder dir;
    const std::string vbp = "Type=Exe\r\nModule=modA; modA.bas\r\nName=\"P\"\r\n";
    Spit(dir.Dir() / "P.vbp", vbp);
    Spit(dir.Dir() / "modA.bas", kPlainModule);
    ASSERT_EQ(::chmod((dir / "P.vbp").c_str(), 0444), 0);
    auto p = VBE::Create()->VBProjects()->AddFromFile(dir / "P.vbp");
    p->SetName("Renamed");
    long number = 0;
    const std::string text = Described([&] { p->SaveAs(p->FileName()); }, number);
    EXPECT_EQ(number, kErrPathFileAccess);
    EXPECT_NE(text.find("P.vbp' is read-only"), std::string::npos) << text;
    EXPECT_EQ(Slurp(dir.Dir() / "P.vbp"), vbp);
    EXPECT_TRUE(p->IsDirty());
}

// Files from an old Macintosh editor end their lines in CR alone, often with a line end a later
// tool appended (LF, CRLF) or one line of such an end among them.  Read as one line each, the group
// opened nothing and the project came up as an empty "Project1" with no word said.
TEST(ForeignFiles, FilesWhoseLinesEndInCarriageReturnsOpenAsTheirLinesSay) {
    struct Ends {
        const char* second;  // after the first line of each file
        const char* last;
    };
    for (const Ends ends : {Ends{"\r", "\r"}, Ends{"\r", "\n"}, Ends{"\r", "\r\n"}, Ends{"\n", "\r"},
                            Ends{"\r\n", "\r"}}) {
        const std::string second = ends.second, last = ends.last;
        SCOPED_TRACE(::testing::PrintToString(second + "|" + last));
        const std::string group = "VBGROUP 5.0" + second + "StartupProject=P.vbp" + last;
        const std::string projectFile = "Type=Exe" + second + "Module=modA; modA.bas\rName=\"Billing\"" + last;
        const std::string module = "Attribute VB_Name = \"modA\"" + second + "Sub A()\rEnd Sub" + last;
        ScratchFolder dir;
        Spit(dir.Dir() / "G.vbg", group);
        Spit(dir.Dir() / "P.vbp", projectFile);
        Spit(dir.Dir() / "modA.bas", module);
        auto vbe = VBE::Create();
        vbe->VBProjects()->AddFromFile(dir / "G.vbg");
        ASSERT_EQ(vbe->VBProjects()->Count(), 1);
        const auto project = vbe->VBProjects()->Item(1);
        EXPECT_TRUE(project->LoadErrors().empty());
        EXPECT_EQ(project->Name(), "Billing");
        ASSERT_EQ(project->VBComponents()->Count(), 1);
        const auto code = project->VBComponents()->Item(1)->CodeModule();
        EXPECT_EQ(code->CountOfLines(), 2);
        EXPECT_EQ(code->Lines(1, 1), "Sub A()");

        // Unchanged, every file saves byte for byte; a line added takes the file's own line end.
        vbe->VBProjects()->SaveGroupAs(dir / "G.vbg");
        for (const auto& c : *project->VBComponents()) c->SaveAs(c->FileNames(1));
        project->SaveAs(dir / "P.vbp");
        EXPECT_EQ(Slurp(dir.Dir() / "G.vbg"), group);
        EXPECT_EQ(Slurp(dir.Dir() / "P.vbp"), projectFile);
        EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), module);
        code->InsertLines(2, "    Beep");
        project->VBComponents()->Item(1)->SaveAs(dir / "modA.bas");
        EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"),
                  "Attribute VB_Name = \"modA\"" + second + "Sub A()\r    Beep\rEnd Sub" + last);
    }
}

// Projects of a group may share one module file, each reaching it by a path of its own (a linked
// folder here).  Either copy saves under any path to that file; a file that only another project's
// module holds is refused, and stays as it was.
TEST(ForeignFiles, AModuleSharedByTwoProjectsSavesUnderAnyPathToIt) {
    ScratchFolder dir;
    const fs::path common = dir.Dir() / "Common" / "modCommon.bas";
    Spit(common, "Attribute VB_Name = \"modCommon\"\r\nSub C()\r\nEnd Sub\r\n");
    fs::create_directory_symlink("Common", dir.Dir() / "Linked");
    Spit(dir.Dir() / "A" / "A.vbp", "Type=Exe\r\nModule=modCommon; ..\\Common\\modCommon.bas\r\nName=\"A\"\r\n");
    Spit(dir.Dir() / "B" / "B.vbp",
         "Type=Exe\r\nModule=modCommon; ..\\Linked\\modCommon.bas\r\nModule=modB; modB.bas\r\nName=\"B\"\r\n");
    const std::string modB = "Attribute VB_Name = \"modB\"\r\nSub B()\r\nEnd Sub\r\n";
    Spit(dir.Dir() / "B" / "modB.bas", modB);
    Spit(dir.Dir() / "G.vbg", "VBGROUP 5.0\r\nStartupProject=A\\A.vbp\r\nProject=B\\B.vbp\r\n");
    auto vbe = VBE::Create();
    vbe->VBProjects()->AddFromFile(dir / "G.vbg");
    ASSERT_EQ(vbe->VBProjects()->Count(), 2);
    const auto a = vbe->VBProjects()->Item(1);
    const auto b = vbe->VBProjects()->Item(2);
    EXPECT_TRUE(a->LoadErrors().empty());
    EXPECT_TRUE(b->LoadErrors().empty());
    ASSERT_EQ(a->VBComponents()->Count(), 1);
    ASSERT_EQ(b->VBComponents()->Count(), 2);

    const auto shared = b->VBComponents()->Item(1);
    shared->CodeModule()->InsertLines(1, "' from B");
    shared->SaveAs(common.string());
    EXPECT_EQ(Slurp(common), "Attribute VB_Name = \"modCommon\"\r\n' from B\r\nSub C()\r\nEnd Sub\r\n");
    EXPECT_FALSE(shared->IsDirty());

    long number = 0;
    const std::string text =
        Described([&] { a->VBComponents()->Item(1)->SaveAs((dir.Dir() / "B" / "modB.bas").string()); }, number);
    EXPECT_EQ(number, vb::kErrInvalidCall);
    EXPECT_NE(text.find("modB.bas' is already open as component 'modB' of project 'B'"), std::string::npos) << text;
    EXPECT_EQ(Slurp(dir.Dir() / "B" / "modB.bas"), modB);
}

}  // namespace
}  // namespace vbide
