// Two copies of one project open at once (A/Billing.vbp and B/Billing.vbp, both named "Billing",
// each with the same companion file, as a copied folder has: a shortcut, a colour mark and a task): whatever the user does in one of
// them reaches only that one's files and companion file.  The explorer, the workbench and the task
// list show the copy opened first (A); what is done through them is A's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"

namespace {

using corehost::CoreFolder;
using corehost::RunResult;
using host_test::Has;
namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::string>;  // file name -> bytes

class Copies {
public:
    // `nameOfB` spells B's Name line: the language takes names without letter case, so "BILLING"
    // is the same name as A's "Billing".
    explicit Copies(const std::string& name, const std::string& nameOfB = "Billing") : folder_("copies-" + name) {
        folder_.Settings("[AutoSave]\nEnabled=0\n");
        for (const char* copy : {"A", "B"}) {
            const std::string at = std::string(copy) + "/";
            std::string vbp = corehost::kBillingVbp;
            if (*copy == 'B') vbp.replace(vbp.find("\"Billing\""), 9, "\"" + nameOfB + "\"");
            folder_.Write(at + "Billing.vbp", vbp);
            folder_.Write(at + "modMain.bas", corehost::kModMain);
            folder_.Write(at + "frmMain.frm", corehost::FormFile("frmMain", corehost::kFormCode));
            folder_.Write(at + "Billing.qvi", corehost::ModMainState());
        }
    }

    // The script runs with B, the copy the explorer does not show, as the active project; both
    // copies are saved at its end, so that a change made in the wrong one reaches its files.  {A}
    // and {B} in it name the copies' project files.
    RunResult Run(std::string script, bool saveBoth = true) const {
        script = "activate project {B}\n" + script + (saveBoth ? "save {A}\nsave {B}\n" : "");
        for (const char* copy : {"A", "B"}) {
            const std::string mark = std::string("{") + copy + "}";
            const std::string file = "\"" + folder_.Path(std::string(copy) + "/Billing.vbp") + "\"";
            for (auto at = script.find(mark); at != std::string::npos; at = script.find(mark, at + file.size()))
                script.replace(at, mark.size(), file);
        }
        return folder_.Quorvane(script, {folder_.Path("A/Billing.vbp"), folder_.Path("B/Billing.vbp")});
    }

    Snapshot Files(const std::string& copy) const {
        Snapshot files;
        for (const auto& entry : fs::directory_iterator(folder_.Path(copy))) {
            const std::string name = entry.path().filename().string();
            files[name] = folder_.Read(copy + "/" + name);
        }
        return files;
    }

private:
    CoreFolder folder_;
};

// What differs between two snapshots of one folder, file by file.
std::vector<std::string> Changed(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : before) {
        if (!after.count(name)) changed.push_back(name + " (gone)");
    }
    return changed;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

const std::string kCaretInB = "code modMain " + std::to_string(corehost::kBetaLine) + " 5\n";
const std::string kTimerHistory = "code modMain " + std::to_string(corehost::kAlphaLine) + " 5\nwait 15s\n" +
                                  "code modMain " + std::to_string(corehost::kGammaLine) + " 5\nwait 15s\n";

std::string Automation(const std::string& dialog, const std::string& menu, const std::string& steps) {
    return kCaretInB + "answer dialog " + dialog + " " + steps + " ; click cmdStart\nmenu \"Quorvane > " + menu +
           "\"\nsave\n";
}
std::string Handlers(int scope) {
    return Automation("FEHInsert", "Insert Error Handlers/Line Numbers",
                      "click optScope(" + std::to_string(scope) + ") ; set chkLN off");
}
std::string Numbers(int scope) {
    return Automation("FEHInsert", "Insert Error Handlers/Line Numbers",
                      "click optScope(" + std::to_string(scope) + ") ; set chkEH off ; set chkLN on");
}
std::string Custom(int scope) {
    return Automation("FCCInsert", "Insert Custom Code",
                      "click optScope(" + std::to_string(scope) + ") ; set txtCode \"Debug.Print 1\"");
}

}  // namespace

// Every command that touches a project, done in one copy: that copy's files change (those named),
// the other copy's not at all.  B is the active project; the explorer shows A, also when B's name
// differs from A's in letter case only.
TEST(SameNamedCopies, EachCommandTouchesOnlyItsOwnProjectsFiles) {
    struct Case {
        const char* name;
        std::string script;
        const char* own;                  // "A" or "B"
        std::vector<std::string> changes;  // files of the own copy that must change
        const char* shows = "";            // and what the run must print
    } cases[] = {
        {"handlers_procedure", Handlers(0), "B", {"modMain.bas"}},
        {"handlers_component", Handlers(1), "B", {"modMain.bas"}},
        {"handlers_project", Handlers(2), "B", {"modMain.bas", "frmMain.frm"}},
        {"numbers_procedure", Numbers(0), "B", {"modMain.bas"}},
        {"numbers_component", Numbers(1), "B", {"modMain.bas"}},
        {"numbers_project", Numbers(2), "B", {"modMain.bas", "frmMain.frm"}},
        {"custom_procedure", Custom(0), "B", {"modMain.bas"}},
        {"custom_component", Custom(1), "B", {"modMain.bas"}},
        {"custom_project", Custom(2), "B", {"modMain.bas", "frmMain.frm"}},
        {"history_typing", kCaretInB + "wait 1s\nkey Right\ncode modMain " + std::to_string(corehost::kAlphaLine) +
                               " 5\nkey Right\ncode modMain " + std::to_string(corehost::kGammaLine) + " 5\nkey Right\n",
         "B", {"Billing.qvi"}},
        {"history_timer", kTimerHistory, "B", {"Billing.qvi"}},
        {"history_back_and_next", kTimerHistory + "key Ctrl+[\nkey Ctrl+]\nkey Ctrl+[\n", "B", {"Billing.qvi"}},
        {"component_rename", "rename component modMain modCore\nsave\n", "B",
         {"Billing.vbp", "modMain.bas", "Billing.qvi"}},
        {"control_rename", "answer msgbox Yes\nrename control frmMain.Text1 txtFirst\nsave\n", "B", {"frmMain.frm"},
         "Replace \"Text1\" with \"txtFirst\" in the code?"},
        {"project_rename", "rename project {B} Invoices\n", "B", {"Billing.vbp", "Billing.qvi"}},
        {"component_removal",
         "expand \"Project Explorer\" --all\nremove component modMain\nsave\nshow window \"Project Explorer\"\n", "B",
         {"Billing.vbp"}, "modMain  {Bright Red}"},
        {"task", "menu \"Quorvane > Task List\"\nanswer popup \"New Task\"\n"
                 "answer dialog FTaskEdit set txtName \"Print report\" ; click cmdStart\n"
                 "rightclick \"Task List\" --empty\n",
         "B", {"Billing.qvi"}},
        {"workbench_shortcut", "expand \"Project Explorer\" --all\nanswer popup \"Add To Workbench\"\n"
                               "rightclick \"Project Explorer\" Billing/Forms/frmMain\n",
         "A", {"Billing.qvi"}},
        {"colour_mark", "expand \"Project Explorer\" --all\nanswer popup \"Set color... > Bright Green\"\n"
                        "rightclick \"Project Explorer\" Billing/Forms/frmMain\n",
         "A", {"Billing.qvi"}},
        {"explorer_save", "click \"Project Explorer\" Billing\ncode frmMain 1 1\ntype \"' A\"\n"
                          "answer popup \"Save Billing [Billing.vbp]\"\nrightclick \"Project Explorer\" Billing\n",
         "A", {"frmMain.frm"}},
    };
    // B named as A is, and named so in other letter case: the same name either way.
    for (const std::string nameOfB : {"Billing", "BILLING"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", B named " + nameOfB);
            const Copies copies(std::string(c.name) + "-" + nameOfB, nameOfB);
            // A run that does nothing gives the files as every run leaves them.
            ASSERT_EQ(copies.Run("").status, 0);
            const Snapshot a = copies.Files("A"), b = copies.Files("B");

            const RunResult r = copies.Run(c.script);
            if (r.status != 0) {
                ADD_FAILURE() << r.out << r.err;
                continue;
            }
            if (*c.shows) {
                EXPECT_TRUE(Has(r.out, c.shows)) << r.out;
            }
            const std::string own = c.own, other = own == "A" ? "B" : "A";
            const auto ownChanged = Changed(own == "A" ? a : b, copies.Files(own));
            for (const auto& file : c.changes) {
                EXPECT_NE(std::find(ownChanged.begin(), ownChanged.end(), file), ownChanged.end())
                    << own << "/" << file << " did not change; changed: " << Join(ownChanged) << "\n" << r.out;
            }
            EXPECT_EQ(Join(Changed(other == "A" ? a : b, copies.Files(other))), "") << "the other copy, " << other << "\n" << r.out;
        }
    }
}

namespace {

// The explorer's window as `show window` printed it (from its caption to its status line).
std::string ExplorerWindow(const std::string& out, std::size_t from = 0) {
    const auto at = out.find("Quorvane - Project Explorer", from);
    if (at == std::string::npos) return "";
    const auto end = out.find("status:", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// B named "BILLING" beside A's "Billing" is a same-named copy in the explorer too: it has no node of
// its own (no branch that stays a placeholder), and the node's commands act on the node's project,
// A, leaving the edit made in B unsaved.
TEST(SameNamedCopies, ACopyNamedInOtherLetterCaseHasNoNodeOfItsOwn) {
    const Copies copies("explorer-letter-case", "BILLING");
    const std::string caretInB = "code modMain " + std::to_string(corehost::kBetaLine) + " 5\n";
    const RunResult r = copies.Run(caretInB + "type \"' edited in B\"\n"
                                              "expand \"Project Explorer\" --all\nshow window \"Project Explorer\"\n"
                                              "answer popup \"Save Billing [Billing.vbp]\"\n"
                                              "rightclick \"Project Explorer\" Billing\nshow project\n",
                                   false);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string tree = ExplorerWindow(r.out);
    EXPECT_FALSE(Has(tree, "BILLING")) << tree;
    EXPECT_TRUE(Has(tree, "modMain")) << tree;
    EXPECT_TRUE(Has(tree, "Gamma")) << tree;
    // The right-click made the node's own project active; its Save left B's edit as it was.
    EXPECT_TRUE(Has(r.out, "Billing (Billing.vbp)  [active]")) << r.out;
    EXPECT_EQ(copies.Files("B").at("modMain.bas"), corehost::kModMain);
    EXPECT_TRUE(Has(r.err, "B/modMain.bas")) << r.err;
}

// Ctrl+M in the copy's own member has no node to go to: it says so, and the original's node is not
// taken for its place, whatever the letter case of the copy's name.
TEST(SameNamedCopies, CtrlMInTheCopySaysItHasNoNode) {
    for (const std::string nameOfB : {"Billing", "BILLING"}) {
        SCOPED_TRACE("B named " + nameOfB);
        const Copies copies("sync-" + nameOfB, nameOfB);
        const RunResult r = copies.Run(
            "expand \"Project Explorer\" --all\nclick \"Project Explorer\" Billing/Modules/modMain\n"
            "activate project {B}\ncode modMain " + std::to_string(corehost::kBetaLine) + " 5\n"
            "key Ctrl+M\nwait 1s\nshow window \"Project Explorer\"\n",
            false);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(Has(r.out, nameOfB + " (")) << r.out;
        EXPECT_TRUE(Has(r.out, "has no nodes in the project explorer")) << r.out;
        const std::string tree = ExplorerWindow(r.out);
        EXPECT_TRUE(Has(tree, "modMain  {selected}")) << tree;
        EXPECT_FALSE(Has(tree, "Billing  {selected}")) << tree;
    }
}

// A script naming a project by a name two open projects share, in any letter case, is refused with
// their project files; the project file names either, and a name that only one project has is
// found in any letter case.
TEST(SameNamedCopies, AScriptNamingTwoProjectsByTheirNameIsRefused) {
    for (const std::string nameOfB : {"Billing", "BILLING"}) {
        for (const std::string named : {"Billing", "billing"}) {
            SCOPED_TRACE("B named " + nameOfB + ", the script names " + named);
            const Copies copies("ambiguous-" + nameOfB + "-" + named, nameOfB);
            const RunResult r = copies.Run("save " + named + "\n", false);
            EXPECT_NE(r.status, 0);
            EXPECT_TRUE(Has(r.err, "\"" + named + "\" names several open projects: ")) << r.err;
            EXPECT_TRUE(Has(r.err, "A/Billing.vbp\", \"")) << r.err;
            EXPECT_TRUE(Has(r.err, "B/Billing.vbp\"; give the project file")) << r.err;
        }
    }
    const Copies copies("one-of-the-name", "Invoices");
    const RunResult r = copies.Run("activate project INVOICES\nshow project\nactivate project billing\nshow project\n", false);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "Invoices (Billing.vbp)  [active]")) << r.out;
    EXPECT_TRUE(Has(r.out, "Billing (Billing.vbp)  [active]")) << r.out;
}
