// The pop-up menu's file commands: removing and saving projects and components, the save dialog
// with the filter of the component's kind, and the questions that keep unsaved work and existing
// files from being lost.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/forms/CommonDialog.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

// Fixture for the pop-up menu's file commands: Start builds the two projects, and the helpers
// right-click nodes, find components by project, read files back and make a component dirty.
class ExplorerFiles : public ExplorerTest {
protected:
    // First saved on disk with a module, a form, a class and a document; Second never saved.
    void Start() {
        // Written before the IDE is built so the related document names a file that exists; the
        // removal test later reads this same content back unchanged.
        WriteFile("Notes.txt", "notes\r\n");
        Connect(IdeBuilder()
                    .project("First")
                    .module("Module1", "Public Sub Alpha()\r\nEnd Sub\r\n")
                    .form("frmMain")
                    .classModule("CItem")
                    .userControl("ctlGauge")
                    .relatedDocument(Path("Notes.txt"))
                    .project("Second")
                    .module("Module1")
                    .build());
        // Saving First here writes First.vbp and its component files, such as Module1.bas, into
        // the test folder and leaves First with nothing unsaved, while Second's components stay
        // without any file.
        vbe()->VBProjects()->Item("First")->SaveAs(Path("First.vbp"));
        // Expanded so member nodes such as First/Module1/Alpha exist for ClickNode to find.
        ExpandAll();
    }
    // The answer must be queued before the click: ClickNode with button 2 opens the pop-up menu,
    // and the scripted interaction returns the entry queued at that moment.
    void Pick(const std::string& key, const std::string& entry) {
        script_.AnswerPopup(entry);
        ClickNode(key, 2);
    }
    // The tests treat a falsy result as a removed component.
    vbide::VBComponentPtr component(const std::string& project, const std::string& name) {
        return vbe()->VBProjects()->Item(project)->VBComponents()->Find(name);
    }
    // Binary mode keeps the \r\n line ends the expectations compare against.
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A path as the IDE shows it.
    std::string IdePath(const std::string& name) const {
        // Turns every slash into a backslash, so "/t/Module1.bas" becomes "\t\Module1.bas", the
        // form in which the IDE reports file names.
        std::string p = Path(name);
        for (char& c : p) {
            if (c == '/') c = '\\';
        }
        return p;
    }
    void Change(const std::string& project, const std::string& name) {
        // Inserting a line makes the component dirty, and the saving tests later look for "'
        // changed" in the written file.
        component(project, name)->CodeModule()->InsertLines(1, "' changed");
    }
};

// Unsaved work is never removed without a Yes; work that is saved goes without a question.
TEST_F(ExplorerFiles, RemovingAsksOnlyWhenThereAreUnsavedChanges) {
    Start();
    // CItem has not changed since First was saved, so it goes without any message box.
    Pick("First/CItem", "Remove CItem");
    EXPECT_FALSE(component("First", "CItem"));
    EXPECT_TRUE(script_.MsgBoxes().empty());

    Change("First", "Module1");
    // Queued before the pick so the question that the removal asks gets No and Module1 stays.
    script_.AnswerMsgBox(forms::vbNo);
    Pick("First/Module1/Alpha", "Remove Module1");
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    // A Yes/No question whose second button, No, is the default.
    EXPECT_EQ(script_.MsgBoxes()[0].box.buttons, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2);
    EXPECT_TRUE(component("First", "Module1"));

    // The same removal again, this time answered Yes.
    script_.AnswerMsgBox(forms::vbYes);
    Pick("First/Module1/Alpha", "Remove Module1");
    EXPECT_FALSE(component("First", "Module1")) << "a member's command removes its whole component";
    // Second holds a Module1 of the same name, and it must stay untouched.
    EXPECT_TRUE(component("Second", "Module1"));
    EXPECT_FALSE(node("First/Module1"));

    // The project is dirty now, so its removal asks; No keeps the count at two.
    script_.AnswerMsgBox(forms::vbNo);
    Pick("First", "Remove First");
    EXPECT_EQ(vbe()->VBProjects()->Count(), 2) << "removing Module1 left First with changes";
    EXPECT_EQ(script_.MsgBoxes().back().box.prompt, "First has changes that are not saved.\r\nRemove it anyway?");
}

TEST_F(ExplorerFiles, ASavedProjectIsRemovedWithoutAQuestion) {
    Start();
    // Start saved First and nothing has changed it since, so the count drops from two to one
    // without a question.
    Pick("First", "Remove First");
    EXPECT_EQ(vbe()->VBProjects()->Count(), 1);
    EXPECT_FALSE(node("First"));
    EXPECT_TRUE(script_.MsgBoxes().empty());
}

TEST_F(ExplorerFiles, RemovingADocumentRemovesTheComponentOfItsFile) {
    Start();
    // The document's node key is read from the folder's first child rather than spelled out here.
    const std::string key = node("First/<Related Documents>")->Child()->Key();
    Pick(key, "Remove Notes.txt");
    EXPECT_FALSE(component("First", "Notes.txt"));
    EXPECT_TRUE(script_.MsgBoxes().empty());
    EXPECT_EQ(Read("Notes.txt"), "notes\r\n") << "the document itself stays on disk";
}

TEST_F(ExplorerFiles, SaveAsOffersTheFilterOfTheComponentsKind) {
    Start();
    const struct {
        const char* key;
        const char* entry;
        const char* filter;
        const char* extension;
    } cases[] = {
        {"First/Module1/Alpha", "Save Module1 As...", "Basic Files (*.bas)|*.bas", "bas"},
        {"First/frmMain", "Save frmMain As...", "Form Files (*.frm)|*.frm", "frm"},
        {"First/CItem", "Save CItem As...", "Class Files (*.cls)|*.cls", "cls"},
        {"First/ctlGauge", "Save ctlGauge As...", "User Defined Control Files (*.ctl)|*.ctl", "ctl"},
        {"First", "Save First As...", "Project Files (*.vbp)|*.vbp", "vbp"},
    };
    for (const auto& c : cases) {
        // Every dialog is cancelled, so each pick only records what the dialog was asked and saves
        // nothing.
        script_.CancelFileDialog();
        Pick(c.key, c.entry);
        const auto& asked = script_.FileDialogs().back();
        EXPECT_EQ(asked.filter, c.filter) << c.key;
        EXPECT_EQ(asked.defaultExt, c.extension) << c.key;
        // Every kind is expected to get the same flags.
        EXPECT_EQ(asked.flags, 0x200806) << c.key;
        EXPECT_TRUE(asked.save);
    }
    // Index 0 is Module1's dialog and index 4 the project's: each starts from the file that its
    // item already has.
    EXPECT_EQ(script_.FileDialogs()[0].dialogTitle, "Save Component As");
    EXPECT_EQ(script_.FileDialogs()[0].fileName, IdePath("Module1.bas"));
    EXPECT_EQ(script_.FileDialogs()[4].dialogTitle, "Save Project As");
    EXPECT_EQ(script_.FileDialogs()[4].fileName, IdePath("First.vbp"));
}

// A component of no known kind is offered every file, never the filter the dialog last had.
TEST_F(ExplorerFiles, AComponentOfNoKnownKindIsOfferedEveryFile) {
    Start();
    // The project dialog runs first, so the dialog last held the project filter before the
    // document's dialog opens.
    script_.CancelFileDialog();
    Pick("First", "Save First As...");
    script_.CancelFileDialog();
    // The document's node is selected and the handler is called directly, with no menu in between.
    node(node("First/<Related Documents>")->Child()->Key())->Selected(true);
    control().ClickedSaveComponentAs();
    ASSERT_EQ(script_.FileDialogs().size(), 2u);
    EXPECT_EQ(script_.FileDialogs()[1].filter, "All Files (*.*)|*.*");
    EXPECT_EQ(script_.FileDialogs()[1].defaultExt, "");
}

TEST_F(ExplorerFiles, CancellingTheDialogSavesNothing) {
    Start();
    Change("First", "Module1");
    // Module1 is dirty but not yet written, so the file still holds the content saved in Start.
    const std::string before = Read("Module1.bas");
    script_.CancelFileDialog();
    Pick("First/Module1", "Save Module1 As...");
    EXPECT_EQ(Read("Module1.bas"), before);
    EXPECT_TRUE(component("First", "Module1")->IsDirty());
}

// An existing file is replaced only after a Yes; No asks for another name.
TEST_F(ExplorerFiles, ReplacingAnExistingFileAsksFirst) {
    Start();
    WriteFile("Other.bas", "Attribute VB_Name = \"Other\"\r\n");
    // Three answers in order: the first dialog returns an existing file, No refuses the
    // replacement, and the second dialog is cancelled, so nothing is written.
    script_.AnswerFileDialog(Path("Other.bas"));
    script_.AnswerMsgBox(forms::vbNo);
    script_.CancelFileDialog();
    Pick("First/Module1", "Save Module1 As...");
    EXPECT_EQ(Read("Other.bas"), "Attribute VB_Name = \"Other\"\r\n");
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, Path("Other.bas") + " already exists.\r\nDo you want to replace it?");
    // The No led to a second dialog.
    EXPECT_EQ(script_.FileDialogs().size(), 2u);

    // The second round answers Yes, so Module1 is written over Other.bas and takes that file as
    // its own.
    script_.AnswerFileDialog(Path("Other.bas"));
    script_.AnswerMsgBox(forms::vbYes);
    Pick("First/Module1", "Save Module1 As...");
    EXPECT_NE(Read("Other.bas").find("Public Sub Alpha()"), std::string::npos);
    EXPECT_EQ(component("First", "Module1")->FileNames(1), IdePath("Other.bas"));
}

TEST_F(ExplorerFiles, SaveWritesASavedComponentToItsFileAndAsksANameForANewOne) {
    Start();
    Change("First", "Module1");
    // Module1 already has a file, so Save writes it there without a dialog and clears the dirty
    // flag.
    Pick("First/Module1", "Save Module1 [Module1.bas]");
    EXPECT_NE(Read("Module1.bas").find("' changed"), std::string::npos);
    EXPECT_FALSE(component("First", "Module1")->IsDirty());
    EXPECT_TRUE(script_.FileDialogs().empty());

    // Second's Module1 never had a file: Save goes to the dialog, with no name to start from.
    script_.AnswerFileDialog(Path("Second1.bas"));
    node("Second/Module1")->Selected(true);
    // The handler is called directly on Second's Module1, which has no file, so Save falls back to
    // the dialog.
    control().ClickedSaveComponent();
    ASSERT_EQ(script_.FileDialogs().size(), 1u);
    EXPECT_EQ(script_.FileDialogs()[0].fileName, "");
    EXPECT_EQ(component("Second", "Module1")->FileNames(1), IdePath("Second1.bas"));
    // Saving Second's Module1 leaves First's Module1 of the same name on its own file.
    EXPECT_EQ(component("First", "Module1")->FileNames(1), IdePath("Module1.bas"));
}

// A save that cannot write says so, as the IDE's own save does, and leaves the work unsaved.
TEST_F(ExplorerFiles, ASaveThatCannotWriteSaysWhy) {
    Start();
    Change("First", "Module1");
    const std::string before = Read("Module1.bas");
    // Mode 0444 makes the file read-only; the ASSERT stops the test if the permission cannot be
    // set.
    ASSERT_EQ(::chmod(Path("Module1.bas").c_str(), 0444), 0);
    Pick("First/Module1", "Save Module1 [Module1.bas]");
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    // The message quotes the file once as the IDE shows it and once as the chmod command needs it.
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt, "Path/File access error: '" + IdePath("Module1.bas") +
                                                    "' is read-only: save it as a file of its own (Save As), or let "
                                                    "it be written (chmod u+w '" + Path("Module1.bas") +
                                                    "') and save again");
    EXPECT_EQ(Read("Module1.bas"), before);
    EXPECT_TRUE(component("First", "Module1")->IsDirty());

    // Write permission comes back before the second half, so only Locked.vbp refuses the write.
    ASSERT_EQ(::chmod(Path("Module1.bas").c_str(), 0644), 0);
    WriteFile("Locked.vbp", "");
    ASSERT_EQ(::chmod(Path("Locked.vbp").c_str(), 0444), 0);
    script_.AnswerFileDialog(Path("Locked.vbp"));
    // The Yes answers the question about replacing Locked.vbp, which already exists; the write
    // after it fails.
    script_.AnswerMsgBox(forms::vbYes);  // replace it
    Pick("First", "Save First As...");
    // Three boxes: the error from the first half, the replace question, and the new error.
    ASSERT_EQ(script_.MsgBoxes().size(), 3u);
    EXPECT_NE(script_.MsgBoxes()[2].box.prompt.find("Locked.vbp' is read-only"), std::string::npos)
        << script_.MsgBoxes()[2].box.prompt;
    // The failed Save As leaves the project on its earlier file.
    EXPECT_EQ(vbe()->VBProjects()->Item("First")->FileName(), IdePath("First.vbp"));
}

// The project's Save runs the IDE's own Save Project: it goes past a file it cannot write to the
// others, then says which in the IDE's message box, as File > Save Project says it, and the project
// stays unsaved.
TEST_F(ExplorerFiles, AProjectSaveThatCannotWriteSaysWhy) {
    Start();
    Change("First", "Module1");
    // The module it cannot write; then, the module written, the project file.
    for (const char* locked : {"Module1.bas", "First.vbp"}) {
        SCOPED_TRACE(locked);
        // Marked dirty in every round so Save Project has work to do; in the second round Module1
        // is writable again and only the project file is refused.
        vbe()->VBProjects()->Item("First")->SetIsDirty(true);
        const std::string before = Read(locked);
        ASSERT_EQ(::chmod(Path(locked).c_str(), 0444), 0);
        // Counted before the pick so exactly one new box is expected from this round.
        const std::size_t asked = script_.MsgBoxes().size();
        Pick("First", "Save First [First.vbp]");
        ASSERT_EQ(script_.MsgBoxes().size(), asked + 1);
        const auto& box = script_.MsgBoxes().back().box;
        // The advice for the project file names Save Project As; for a component it names Save As.
        const std::string saveAs = std::string(locked).ends_with(".vbp")
                                       ? "save the project as a file of its own (Save Project As)"
                                       : "save it as a file of its own (Save As)";
        EXPECT_EQ(box.prompt, "this file could not be saved (1 file; the others are saved, it keeps its changes in "
                              "memory):\n  " + Path(locked) + "\n    error 75: Path/File access error: '" +
                                  IdePath(locked) + "' is read-only: " + saveAs + ", or let it be written (chmod u+w '" +
                                  Path(locked) + "') and save again");
        EXPECT_EQ(box.title, "Microsoft Visual Basic");
        EXPECT_EQ(Read(locked), before);
        EXPECT_TRUE(vbe()->VBProjects()->Item("First")->IsDirty());
        // Write permission comes back so the next round, and the fixture's cleanup, can write the
        // file.
        ASSERT_EQ(::chmod(Path(locked).c_str(), 0644), 0);
    }
}

// The dialog's "path must exist" refuses a folder that is not there and asks again.
TEST_F(ExplorerFiles, SaveAsIntoAFolderThatDoesNotExistIsAskedAgain) {
    Start();
    // Two answers are queued: the first is refused because its folder does not exist, and the
    // second is taken when the dialog asks again.
    script_.AnswerFileDialog(Path("Missing/Module1.bas"));
    script_.AnswerFileDialog(Path("Kept.bas"));
    Pick("First/Module1", "Save Module1 As...");
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_EQ(script_.MsgBoxes()[0].box.prompt,
              Path("Missing/Module1.bas") + "\r\nPath does not exist.\r\nPlease verify the correct path was given.");
    EXPECT_EQ(script_.FileDialogs().size(), 2u);
    EXPECT_EQ(component("First", "Module1")->FileNames(1), IdePath("Kept.bas"));
    // The refusal must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(Path("Missing")));
}

TEST_F(ExplorerFiles, SaveProjectAsSavesUnderTheNameChosen) {
    Start();
    // The answer has no extension; the dialog's default extension makes it Renamed.vbp.
    script_.AnswerFileDialog(Path("Renamed"));
    Pick("First", "Save First As...");
    EXPECT_EQ(vbe()->VBProjects()->Item("First")->FileName(), IdePath("Renamed.vbp"));
    EXPECT_NE(Read("Renamed.vbp").find("Module=Module1"), std::string::npos);
}

}  // namespace
}  // namespace sylvan_test
