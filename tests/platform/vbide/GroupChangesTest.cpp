// When the group has changes of its own: what the user did to it since its file was read or
// written (projects added, closed, saved elsewhere, another start-up project), or that it has no
// file yet.  A save that fails leaves it as it was, and says which folder is missing.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include <filesystem>
#include <functional>

#include "IdeFilesTestSupport.h"

namespace vbide::ide_testing {
namespace {

using files_testing::ScratchFolder;
using files_testing::Slurp;
using files_testing::Spit;
namespace fs = std::filesystem;

// The cases act on the fixture from outside it.
class GroupChanges : public IdeTest {
public:
    using IdeTest::user;
    GroupChanges() : userScope_(answers_) {
        Spit(At("A/A.vbp"), "Type=Exe\r\nName=\"A\"\r\n");
        Spit(At("B/B.vbp"), "Type=Exe\r\nName=\"B\"\r\n");
        Spit(At("C/C.vbp"), "Type=Exe\r\nName=\"C\"\r\n");
        Start(VBE::Create());
    }
    VBProjectsPtr projects() { return vbe_->VBProjects(); }
    std::string At(const std::string& relative) const { return (dir_.Dir() / relative).string(); }
    forms::ScriptedInteraction answers_;
    forms::InteractionScope userScope_;
    ScratchFolder dir_;
};

TEST_F(GroupChanges, AGroupHasChangesOnlyWhenItsSaveWouldWriteWhatTheUserChanged) {
    const std::string both = "VBGROUP 5.0\r\nStartupProject=A\\A.vbp\r\nProject=B\\B.vbp\r\n";
    struct Case {
        const char* name;
        std::string group;  // the file opened ("" opens A.vbp and B.vbp alone)
        std::function<void(GroupChanges&)> act;
        bool dirty;
        bool savesAlone = true;  // its group saves without a project saved first
        const char* openFirst = nullptr;  // a project opened before the group
    };
    const Case cases[] = {
        {"opened as written", both, [](GroupChanges&) {}, false},
        // Written by hand: no start-up line, paths in another letter case.  Its save would differ,
        // yet the user changed nothing.
        {"hand-written", "VBGROUP 5.0\r\nProject=a\\A.VBP\r\nProject=B\\B.vbp\r\n", [](GroupChanges&) {}, false},
        {"a project added", both, [](GroupChanges& t) { t.user().OpenProject(t.At("C/C.vbp")); }, true},
        {"a new project added", both, [](GroupChanges& t) { t.user().AddProject(vbext_pt_StandardExe); }, true,
         false},
        {"another start-up project", both,
         [](GroupChanges& t) { t.projects()->SetStartProject(t.projects()->Item("B")); }, true},
        {"a project saved elsewhere", both,
         [](GroupChanges& t) { t.projects()->Item("B")->SaveAs(t.At("C/B.vbp")); }, true},
        {"the start-up project set back", both,
         [](GroupChanges& t) {
             t.projects()->SetStartProject(t.projects()->Item("B"));
             t.projects()->SetStartProject(t.projects()->Item("A"));
         },
         false},
        // One project alone is no group: no save writes its file.
        {"one of two closed", both, [](GroupChanges& t) { t.user().CloseProject(t.projects()->Item("B")); }, false},
        {"one of three closed", both + "Project=C\\C.vbp\r\n",
         [](GroupChanges& t) { t.user().CloseProject(t.projects()->Item("C")); }, true},
        {"two projects, no group file", "", [](GroupChanges&) {}, true},
        {"a project open before the group", both, [](GroupChanges&) {}, true, true, "C/C.vbp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user().CloseAll();
        if (c.openFirst) user().OpenProject(At(c.openFirst));
        if (c.group.empty()) {
            user().OpenProject(At("A/A.vbp"));
            user().OpenProject(At("B/B.vbp"));
        } else {
            Spit(At("G.vbg"), c.group);
            user().OpenProject(At("G.vbg"));
        }
        c.act(*this);
        EXPECT_EQ(projects()->GroupIsDirty(), c.dirty);
        if (!c.dirty || !c.savesAlone) continue;
        // A save in its own folder writes what made it changed; after a save, nothing is.
        const std::string text = projects()->GroupTextAsSaved();
        projects()->SaveGroupAs(c.group.empty() ? At("Saved.vbg") : At("G.vbg"));
        if (!c.group.empty()) {
            EXPECT_EQ(Slurp(At("G.vbg")), text);
        }
        EXPECT_FALSE(projects()->GroupIsDirty());
    }
}

// A group never saved has no folder: its text names each project by its whole path, and opens as
// the group from wherever the user puts it.
TEST_F(GroupChanges, ANewGroupsTextNamesItsProjectsByTheirWholePaths) {
    user().OpenProject(At("A/A.vbp"));
    user().OpenProject(At("B/B.vbp"));
    const std::string text = projects()->GroupTextAsSaved();
    EXPECT_EQ(text, "VBGROUP 5.0\r\nStartupProject=" + ToIdePath(At("A/A.vbp")) + "\r\nProject=" +
                        ToIdePath(At("B/B.vbp")) + "\r\n");
    Spit(At("Elsewhere/Copy.vbg"), text);
    user().CloseAll();
    user().OpenProject(At("Elsewhere/Copy.vbg"));
    ASSERT_EQ(projects()->Count(), 2);
    EXPECT_EQ(projects()->StartProject()->Name(), "A");
    EXPECT_TRUE(projects()->GroupLoadErrors().empty());
}

// Save Group As into a folder that does not exist names the folder, writes nothing, and leaves a
// group never saved unnamed: the next save asks for its file again.
TEST_F(GroupChanges, ASaveIntoAMissingFolderNamesItAndLeavesTheGroupAsItWas) {
    user().OpenProject(At("A/A.vbp"));
    user().OpenProject(At("B/B.vbp"));
    const fs::path missing = dir_.Dir() / "gone";
    try {
        projects()->SaveGroupAs((missing / "G.vbg").string());
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrPathNotFound);
        EXPECT_EQ(e.Description(), "Path not found: '" + ToIdePath(missing.string()) +
                                       "' (the folder does not exist: make it first, or give the group a file in a "
                                       "folder that exists)");
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(projects()->GroupFileName(), "");
    EXPECT_TRUE(projects()->GroupIsDirty());

    answers_.AnswerFileDialog(At("G.vbg"));
    EXPECT_TRUE(user().SaveGroupFile());
    EXPECT_EQ(answers_.FileDialogs().size(), 1u);
    EXPECT_EQ(projects()->GroupFileName(), ToIdePath((dir_.Dir() / "G.vbg").string()));
    EXPECT_FALSE(projects()->GroupIsDirty());
}

}  // namespace
}  // namespace vbide::ide_testing
