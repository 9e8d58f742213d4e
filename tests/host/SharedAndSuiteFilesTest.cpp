// A module file two projects of a group share, saved from one of them, and the files Quorvane keeps
// for itself (the settings file, the code database, a project's companion file) named as a
// component: what reaches the disk, what the user is asked and told, and the status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"

namespace {

using corehost::CoreFolder;
using corehost::RunResult;
using host_test::Has;

const std::string kCommon =
    "Attribute VB_Name = \"modCommon\"\r\n"
    "Option Explicit\r\n"
    "\r\n"
    "Public Sub Shared()\r\n"
    "    Dim s As Long\r\n"
    "End Sub\r\n";

// A group whose two projects, each in a folder of its own, both list ..\Common\modCommon.bas.
void SharedGroup(const CoreFolder& f) {
    f.Write("Shared.vbg", "VBGROUP 5.0\r\nStartupProject=App\\App.vbp\r\nProject=Tools\\Tools.vbp\r\n");
    f.Write("App/App.vbp", "Type=Exe\r\nModule=modCommon; ..\\Common\\modCommon.bas\r\nModule=modApp; modApp.bas\r\n"
                           "Name=\"App\"\r\n");
    f.Write("App/modApp.bas", "Attribute VB_Name = \"modApp\"\r\n");
    f.Write("Tools/Tools.vbp", "Type=Exe\r\nModule=modCommon; ..\\Common\\modCommon.bas\r\nName=\"Tools\"\r\n");
    f.Write("Common/modCommon.bas", kCommon);
}

// Error handlers inserted into App's copy of modCommon through the menu.
const std::string kHandlersInApp =
    "activate project App\ncode App.modCommon 4 5\n"
    "answer dialog FEHInsert click optScope(1) ; set chkLN off ; click cmdStart\n"
    "menu \"Quorvane > Insert Error Handlers/Line Numbers\"\n";

TEST(SharedModule, AnUnchangedCopyTakesWhatTheOtherProjectSaved) {
    // The answer is there for a question that must not come: whichever it were, the stale copy
    // would be written over the handlers or the run would fail.
    for (const char* answer : {"Yes", "No"}) {
        SCOPED_TRACE(answer);
        CoreFolder f(std::string("shared-unchanged-") + answer);
        SharedGroup(f);
        const RunResult r = f.Quorvane(kHandlersInApp + "answer msgbox " + answer + "\nsave --all\n" +
                                           "show code Tools.modCommon\n",
                                       {f.Path("Shared.vbg")});
        EXPECT_FALSE(Has(r.out, "changed on disk")) << r.out;
        const std::string saved = f.Read("Common/modCommon.bas");
        EXPECT_TRUE(Has(saved, "On Error Goto hErr")) << saved;
        // Tools's copy shows the handlers too: a later save of it writes them, not the old text.
        EXPECT_TRUE(Has(r.out, "On Error Goto hErr")) << r.out << r.err;
        EXPECT_FALSE(Has(r.err, "not saved")) << r.err;

        // The next run reads what this one saved, in both projects.
        const RunResult next = f.Quorvane("show code Tools.modCommon\nsave --all\n", {f.Path("Shared.vbg")});
        EXPECT_EQ(next.status, 0) << next.out << next.err;
        EXPECT_EQ(f.Read("Common/modCommon.bas"), saved);
    }
}

// The copy that took what the other project saved holds the file's text already: writing it again
// would change nothing but the file's identity, and with backups on would replace the backup of
// what the file held before the save with the text just saved.
TEST(SharedModule, ACopyThatTookTheSavedTextIsNotWrittenAgain) {
    CoreFolder f("shared-written-once");
    SharedGroup(f);
    f.Settings("[AutoSave]\nEnabled=0\n[Settings]\nBackup=1\n");
    const RunResult r = f.Quorvane(kHandlersInApp + "save --all\n", {f.Path("Shared.vbg")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(Has(r.out, "Overwrite it?")) << r.out;
    EXPECT_TRUE(Has(f.Read("Common/modCommon.bas"), "On Error Goto hErr"));
    EXPECT_EQ(f.Read("Common/modCommon.bas.bak"), kCommon) << "the backup is not of the file before the save";
    // Tools's own files are still written: only the copy that holds the saved text is passed over.
    EXPECT_TRUE(f.Exists("Tools/Tools.vbp.bak"));
}

TEST(SharedModule, ACopyWithChangesOfItsOwnIsAskedAboutInTrueWords) {
    struct Case {
        const char* answer;
        int status;
        bool toolsWins;  // the file ends with Tools's copy (Yes) or App's handlers (No)
    };
    for (const Case c : {Case{"Yes", 0, true}, Case{"No", 1, false}}) {
        SCOPED_TRACE(c.answer);
        CoreFolder f(std::string("shared-both-changed-") + c.answer);
        SharedGroup(f);
        const std::string script = kHandlersInApp + "code Tools.modCommon 5 1\ntype \"' from Tools\"\nkey Enter\n" +
                                   "answer msgbox " + c.answer + "\nsave --all\nshow code App.modCommon\n";
        const RunResult r = f.Quorvane(script, {f.Path("Shared.vbg")});
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        const std::string common = f.Path("Common/modCommon.bas");
        EXPECT_TRUE(Has(r.out, common + " was saved by project 'App' of this run after project 'Tools' opened its "
                                        "own copy, which has changes of its own. Overwrite it with Tools's copy? "
                                        "Yes discards what App saved in it; No keeps it, and Tools's changes stay "
                                        "unsaved."))
            << r.out;
        EXPECT_FALSE(Has(r.out, "another program")) << r.out;
        const std::string saved = f.Read("Common/modCommon.bas");
        EXPECT_EQ(Has(saved, "' from Tools"), c.toolsWins) << saved;
        EXPECT_EQ(Has(saved, "On Error Goto hErr"), !c.toolsWins) << saved;
        if (c.toolsWins) {
            // App's copy, saved already, follows the file: it shows Tools's line.
            EXPECT_TRUE(Has(r.out, "' from Tools")) << r.out;
            EXPECT_FALSE(Has(r.err, "not saved")) << r.err;
        } else {
            EXPECT_TRUE(Has(r.err, "not saved (project 'App' of this run saved its own copy of it first): " + common))
                << r.err;
        }
    }
}

// A project that lists one of Quorvane's own files as a module opens without it, saying why; an
// edit and a save of the project leave that file as it was.  A file that only looks like one of
// them (a companion file of a project not open) loads.
TEST(SuiteFiles, AProjectListingOneOfQuorvanesOwnFilesOpensWithoutIt) {
    struct Case {
        const char* name;
        const char* line;    // the module line added to Billing.vbp
        const char* file;    // the file it names, under the folder
        const char* owner;   // "" for a look-alike that loads
    };
    const Case cases[] = {
        {"companion", "Module=Notes; Billing.qvi", "Billing.qvi", "Quorvane's companion file of project 'Billing'"},
        {"companion-dotdot", "Module=Notes; ..\\suite-files-companion-dotdot\\Billing.qvi", "Billing.qvi",
         "Quorvane's companion file of project 'Billing'"},
        {"settings", "Module=Notes; settings.ini", "settings.ini", "Quorvane's settings file"},
        {"code-database", "Module=Notes; db\\Ziruduzoda.dov", "db/Ziruduzoda.dov", "Quorvane's code database"},
        {"look-alike", "Module=Notes; Other.qvi", "Other.qvi", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder f(std::string("suite-files-") + c.name);
        f.Write("Billing.qvi", "[History]\r\n");
        f.Write("Other.qvi", "Attribute VB_Name = \"Notes\"\r\n' a module of the user's\r\n");
        std::string vbp = corehost::kBillingVbp;
        vbp.insert(vbp.find("Startup="), std::string(c.line) + "\r\n");
        f.Write("Billing.vbp", vbp);
        const std::string before = f.Read(c.file);
        // An edit in modMain, saved; where the line's module loads, an edit there too.
        const std::string edits = "code modMain 4 1\ntype \"' edited\"\nkey Enter\nsave\n";
        const RunResult r =
            f.Quorvane(edits + (*c.owner ? "" : "code Notes 1 1\ntype \"' noted\"\nkey Enter\nsave\n"));
        const std::string reason = "'" + f.Path(c.file) + "' is already open as " + c.owner;
        if (*c.owner) {
            EXPECT_EQ(r.status, 1) << r.out << r.err;
            EXPECT_TRUE(Has(r.err, std::string("not loaded: Billing: ") + c.line + ": " + reason)) << r.err;
            // The suite's own file is still its own (the suite itself rewrites it): no module text
            // went into it.
            EXPECT_FALSE(Has(f.Read(c.file), "' noted")) << c.file;
            EXPECT_FALSE(Has(f.Read(c.file), "Attribute VB_Name")) << c.file;
        } else {
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_TRUE(Has(f.Read(c.file), "' noted")) << f.Read(c.file);
        }
        EXPECT_TRUE(Has(f.Read("modMain.bas"), "' edited")) << r.out << r.err;
    }
}

// No Save As writes a component's text over a file Quorvane keeps, nor over another project's
// component: it fails, says so on standard error with the way on, and the file stays.
TEST(SuiteFiles, SaveAsOntoAFileAlreadyHeldFailsAndNamesAnotherName) {
    struct Case {
        const char* name;
        const char* target;
        const char* owner;
        bool explorer;  // through the explorer's Save As, else the host's save of a new module
    };
    const Case cases[] = {
        {"settings", "settings.ini", "Quorvane's settings file", false},
        {"companion", "Billing.qvi", "Quorvane's companion file of project 'Billing'", false},
        {"code-database", "db/Ziruduzoda.dov", "Quorvane's code database", false},
        {"explorer-companion", "Billing.qvi", "Quorvane's companion file of project 'Billing'", true},
        {"explorer-other-project", "Other/modOther.bas", "component 'modOther' of project 'Other'", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder f(std::string("suite-save-as-") + c.name);
        f.Write("Billing.qvi", "[History]\r\n");
        f.Write("Other/Other.vbp", "Type=Exe\r\nModule=modOther; modOther.bas\r\nName=\"Other\"\r\n");
        f.Write("Other/modOther.bas", "Attribute VB_Name = \"modOther\"\r\n' the other project's\r\n");
        const std::string target = f.Path(c.target);
        const std::string script =
            c.explorer ? "answer popup \"Save modMain As...\"\nanswer file \"" + target +
                             "\"\nanswer msgbox Yes\nrightclick \"Project Explorer\" \"Billing/Modules/modMain\"\n"
                       : "add module Billing.modNew\nanswer file \"" + target + "\"\nsave component modNew\n";
        const std::string before = f.Read(c.target);
        const RunResult r = f.Quorvane(script, {f.Vbp(), f.Path("Other/Other.vbp")});
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, "'" + target + "' is already open as " + std::string(c.owner) +
                                   ": choose another name for the file (Save As)"))
            << r.err;
        EXPECT_FALSE(Has(f.Read(c.target), "Attribute VB_Name = \"modMain")) << c.target;
        EXPECT_FALSE(Has(f.Read(c.target), "Attribute VB_Name = \"modNew")) << c.target;
        if (std::string(c.name) == "explorer-other-project") {
            EXPECT_EQ(f.Read(c.target), before);
        }
    }
}

// A form saved under a new name takes its binary file along, and a file of that name the user has
// (another form's pictures, kept apart) is not the suite's to replace: Save As asks first, No keeps
// it and leaves the form unsaved (said, with the way on), Yes replaces it.  One that holds the same
// bytes already is kept as it is, without a question.
TEST(SuiteFiles, SaveAsAsksBeforeItReplacesABinaryFileOfTheNewName) {
    struct Case {
        const char* name;
        const char* there;   // what stands at frmNew.frx before
        const char* answer;  // to the question about it, "" for none
        int status;
        const char* after;  // frmNew.frx after the run
        bool saved;         // frmNew.frm written
    };
    const Case cases[] = {
        {"no", "the user's own pictures", "No", 1, "the user's own pictures", false},
        {"yes", "the user's own pictures", "Yes", 0, "frmMain's pictures", true},
        {"same-bytes", "frmMain's pictures", "", 0, "frmMain's pictures", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder f(std::string("save-as-companion-") + c.name);
        f.Write("frmMain.frx", "frmMain's pictures");
        f.Write("frmNew.frx", c.there);
        const std::string target = f.Path("frmNew.frm");
        std::string script = "answer popup \"Save frmMain As...\"\nanswer file \"" + target + "\"\n";
        if (*c.answer) script += std::string("answer msgbox ") + c.answer + "\n";
        script += "rightclick \"Project Explorer\" Billing/Forms/frmMain\n";
        const RunResult r = f.Quorvane(script);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_EQ(f.Read("frmNew.frx"), c.after);
        EXPECT_EQ(f.Read("frmMain.frx"), "frmMain's pictures");
        EXPECT_EQ(f.Exists("frmNew.frm"), c.saved) << r.out << r.err;
        if (*c.answer) {
            EXPECT_TRUE(Has(r.out, f.Path("frmNew.frx") + " already exists")) << r.out;
        } else {
            EXPECT_FALSE(Has(r.out, "already exists")) << r.out;
        }
        if (!c.saved) {
            EXPECT_TRUE(Has(r.err, "'" + target + "' was not saved: " + f.Path("frmNew.frx") +
                                       " is there already, and it is kept as it is; save under another name (Save As)"))
                << r.err;
        }
    }
}

}  // namespace
