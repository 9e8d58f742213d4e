// A project file or the group file is open once in a run, and never as a component.  A project that
// lists such a file as a component of its own (itself, the group, another project), or one file for
// two of its components, by whatever path, opens without that component, saying why, as it does for a
// missing file; and no save writes a component over a project or group file, nor a project over a
// component's file.  A module file shared by projects of a group loads in each of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "tests/support/BuildPaths.h"

namespace {

using host_test::Has;
using host_test::HostRun;
using host_test::NewLog;
using host_test::ReadBytes;
using host_test::RunScript;
using host_test::SampleCopy;

namespace fs = std::filesystem;

const std::string kSampleClassLine = "Class=CStockItem; CStockItem.cls\r\n";

void PutFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The sample project with a second project (Other.vbp, one module) and a group of both beside it;
// `line` is added to the sample's project file after its last component line.
fs::path OwnersFolder(const std::string& name, const std::string& line) {
    const fs::path dir = SampleCopy("one-owner-" + name);
    std::string vbp = ReadBytes(dir / "StockList.vbp");
    if (!line.empty()) vbp.insert(vbp.find(kSampleClassLine) + kSampleClassLine.size(), line + "\r\n");
    PutFile(dir / "StockList.vbp", vbp);
    PutFile(dir / "Other.vbp", "Type=Exe\r\nModule=modOther; modOther.bas\r\nName=\"Other\"\r\n");
    PutFile(dir / "modOther.bas", "Attribute VB_Name = \"modOther\"\r\n' the other project's\r\n");
    PutFile(dir / "Group.vbg", "VBGROUP 5.0\r\nStartupProject=StockList.vbp\r\nProject=Other.vbp\r\n");
    return dir;
}

TEST(OneFileOneOwner, AComponentOnAFileAlreadyOpenIsRefusedAtOpening) {
    struct Case {
        const char* name;
        const char* line;                 // the component line added to StockList.vbp
        std::vector<const char*> open;    // what the program opens, in order
        const char* held;                 // the file the line names, as it is found
        const char* owner;
    };
    const Case cases[] = {
        {"itself", "Module=Self; StockList.vbp", {"StockList.vbp"}, "StockList.vbp", "project 'StockList'"},
        {"itself-case", "Module=Self; STOCKLIST.VBP", {"StockList.vbp"}, "StockList.vbp", "project 'StockList'"},
        {"itself-dotdot", "Module=Self; ..\\one-owner-itself-dotdot\\StockList.vbp", {"StockList.vbp"},
         "StockList.vbp", "project 'StockList'"},
        {"itself-link", "Module=Self; Self.bas", {"StockList.vbp"}, "Self.bas", "project 'StockList'"},
        {"itself-form", "Form=StockList.vbp", {"StockList.vbp"}, "StockList.vbp", "project 'StockList'"},
        {"group", "Module=Self; Group.vbg", {"Group.vbg"}, "Group.vbg", "the project group"},
        {"other-open", "Module=Self; Other.vbp", {"Other.vbp", "StockList.vbp"}, "Other.vbp", "project 'Other'"},
        {"other-later-in-group", "Module=Self; Other.vbp", {"Group.vbg"}, "Other.vbp", "a project of the group"},
        {"own-component", "Module=Self; modFormat.bas", {"StockList.vbp"}, "modFormat.bas",
         "component 'modFormat' of project 'StockList'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = OwnersFolder(c.name, c.line);
        if (std::string(c.name) == "itself-link") fs::create_symlink("StockList.vbp", dir / "Self.bas");
        const std::string vbp = ReadBytes(dir / "StockList.vbp");
        const std::string held = ReadBytes(dir / c.held);
        std::vector<std::string> args;
        for (const char* file : c.open) args.push_back((dir / file).string());
        // The project's own change: a module added and saved.
        const HostRun r = RunScript("add module StockList.modNew\nanswer file \"" + (dir / "modNew.bas").string() +
                                        "\"\nsave StockList\necho after-the-save\n",
                                    args, NewLog());
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        const std::string reason = "'" + (dir / c.held).string() + "' is already open as " + c.owner;
        EXPECT_TRUE(Has(r.err, std::string("quorvane: not loaded: StockList: ") + c.line + ": " + reason)) << r.err;
        EXPECT_TRUE(Has(r.out, "after-the-save")) << r.out << r.err;

        // The new module listed after the last component line, the refused one kept as it was.
        std::string expected = vbp;
        const std::string after = "RelatedDoc=ReadMe.txt\r\n";
        expected.insert(expected.find(after) + after.size(), "Module=modNew; modNew.bas\r\n");
        EXPECT_EQ(ReadBytes(dir / "StockList.vbp"), expected);
        if (!fs::equivalent(dir / c.held, dir / "StockList.vbp")) {
            EXPECT_EQ(ReadBytes(dir / c.held), held);
        }
        EXPECT_TRUE(fs::exists(dir / "modNew.bas"));
    }
}

// A group whose two projects, each in a folder of its own, list one module file of a third folder,
// as groups share a module between their projects.
fs::path SharedModuleGroup(const std::string& name) {
    const fs::path dir = fs::path(test_support::BinaryDir()) / "host-test-files" / ("one-owner-shared-" + name);
    fs::remove_all(dir);
    for (const char* folder : {"App", "Tools", "Common"}) fs::create_directories(dir / folder);
    PutFile(dir / "Shared.vbg", "VBGROUP 5.0\r\nStartupProject=App\\App.vbp\r\nProject=Tools\\Tools.vbp\r\n");
    PutFile(dir / "App" / "App.vbp",
            "Type=Exe\r\nModule=modCommon; ..\\Common\\modCommon.bas\r\nModule=modApp; modApp.bas\r\nName=\"App\"\r\n");
    PutFile(dir / "App" / "modApp.bas", "Attribute VB_Name = \"modApp\"\r\n");
    PutFile(dir / "Tools" / "Tools.vbp", "Type=Exe\r\nModule=modCommon; ..\\Common\\modCommon.bas\r\nName=\"Tools\"\r\n");
    PutFile(dir / "Common" / "modCommon.bas", "Attribute VB_Name = \"modCommon\"\r\nPublic Sub Shared()\r\nEnd Sub\r\n");
    return dir;
}

// Every file under `dir` with its bytes, by its path there.
std::map<std::string, std::string> FilesUnder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadBytes(e.path());
    }
    return files;
}

TEST(OneFileOneOwner, AModuleSharedByTheProjectsOfAGroupLoadsInEachAndSaves) {
    const fs::path dir = SharedModuleGroup("loads");
    const std::string group = (dir / "Shared.vbg").string();
    const auto before = FilesUnder(dir);

    // Both copies are there to open, and a save of everything unchanged writes what was read.
    HostRun r = RunScript("code App.modCommon\ncode Tools.modCommon\nsave --all\n", {group}, NewLog());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(Has(r.err, "not loaded")) << r.err;
    EXPECT_EQ(FilesUnder(dir), before);

    // One project's copy changed is saved into the shared file; the other copy, unchanged then,
    // takes the text saved, so that an edit made in it afterwards is saved on top of it, with no
    // question and nothing lost.
    const std::string common = (dir / "Common" / "modCommon.bas").string();
    r = RunScript("code Tools.modCommon 2\ntype \"' from Tools\"\nkey Enter\nsave Tools\n"
                  "code App.modCommon 2\ntype \"' from App\"\nkey Enter\nsave App\n",
                  {group}, NewLog());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(Has(r.out, "changed on disk")) << r.out;
    auto expected = before;
    expected["Common/modCommon.bas"] =
        "Attribute VB_Name = \"modCommon\"\r\nPublic Sub Shared()\r\n' from App\r\n' from Tools\r\nEnd Sub\r\n";
    EXPECT_EQ(FilesUnder(dir), expected);
}

// A project file that is a component of a project opened before it is not opened a second time.
TEST(OneFileOneOwner, AProjectFileAnotherProjectHoldsAsAComponentIsNotOpened) {
    const fs::path dir = OwnersFolder("project-held", "Module=Self; Other.vbp");
    const std::string other = ReadBytes(dir / "Other.vbp");
    const HostRun r = RunScript("save --all\n", {(dir / "StockList.vbp").string(), (dir / "Other.vbp").string()},
                                NewLog());
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.err, "'" + (dir / "Other.vbp").string() + "' is already open as component 'Self' of project "
                           "'StockList'"))
        << r.err;
    EXPECT_EQ(ReadBytes(dir / "Other.vbp"), other);
}

// The file a save asks for may be none of the files open: a component saved as a project or group
// file, a project saved as a component's file or another project's.  The save fails naming the file
// and its owner, and the file stays as it was.
TEST(OneFileOneOwner, ASaveUnderANewNameRefusesAFileAlreadyOpen) {
    struct Case {
        const char* name;
        std::vector<const char*> open;
        const char* script;   // {file} stands for the file the dialog is answered with
        const char* target;
        const char* owner;
    };
    const Case cases[] = {
        {"component-as-own-project", {"StockList.vbp"}, "add module StockList.modNew\nanswer file {file}\nsave component modNew\n",
         "StockList.vbp", "project 'StockList'"},
        {"component-as-other-project", {"StockList.vbp", "Other.vbp"},
         "add module StockList.modNew\nanswer file {file}\nsave component modNew\n", "Other.vbp", "project 'Other'"},
        {"component-as-group", {"Group.vbg"}, "add module StockList.modNew\nanswer file {file}\nsave component modNew\n",
         "Group.vbg", "the project group"},
        {"component-as-other-component", {"StockList.vbp"}, "add project\nanswer file {file}\nsave Project1\n",
         "modFormat.bas", "component 'modFormat' of project 'StockList'"},
        {"project-as-component", {"StockList.vbp"},
         "add project\nanswer file {dir}/Form1.frm\nanswer file {file}\nsave Project1\n", "modFormat.bas",
         "component 'modFormat' of project 'StockList'"},
        {"project-as-other-project", {"StockList.vbp"},
         "add project\nanswer file {dir}/Form1.frm\nanswer file {file}\nsave Project1\n", "StockList.vbp",
         "project 'StockList'"},
        {"group-as-project", {"StockList.vbp", "Other.vbp"}, "answer file {file}\nsave --all\n", "Other.vbp",
         "project 'Other'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = OwnersFolder(std::string("save-as-") + c.name, "");
        const std::string before = ReadBytes(dir / c.target);
        std::string script = c.script;
        script.replace(script.find("{file}"), 6, "\"" + (dir / c.target).string() + "\"");
        if (const auto at = script.find("{dir}"); at != std::string::npos) script.replace(at, 5, dir.string());
        std::vector<std::string> args;
        for (const char* file : c.open) args.push_back((dir / file).string());
        const HostRun r = RunScript(script, args, NewLog());
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, "'" + (dir / c.target).string() + "' is already open as " + c.owner)) << r.err;
        EXPECT_EQ(ReadBytes(dir / c.target), before);
    }
}

}  // namespace
