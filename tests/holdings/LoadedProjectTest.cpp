// A project's name: where its companion file lies, and what a rename changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "globals/CGlobals.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace fs = std::filesystem;
using namespace holdings;

TEST(ProjectKey, CompanionFileFollowsTheProjectFile) {
    const fs::path dir = fs::temp_directory_path() / ("qv-holdings-key-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto oG = std::make_shared<globals::CGlobals>();
    oG->SetVBInstance(vbide::IdeBuilder().project("App").module("modMain").project("Fresh").build());
    oG->VBInstance()->VBProjects()->Item("App")->SaveAs(vbide::ToIdePath((dir / "App.vbp").string()));
    LoadedProjects projects;
    projects.SetoG(oG);

    const auto saved = projects.Add("App");
    EXPECT_EQ(vbide::ToNativePath(saved->sQVI()), (dir / "App.qvi").string());
    EXPECT_EQ(projects.Add("Fresh")->sQVI(), "");  // never saved
    const auto missing = projects.Add("Nowhere");
    EXPECT_EQ(missing->Key(), "Nowhere");
    EXPECT_EQ(missing->sQVI(), "");
    // Renaming recomputes; a direct set is kept until the next rename.
    saved->SetsQVI("elsewhere.qvi");
    EXPECT_EQ(saved->sQVI(), "elsewhere.qvi");
    saved->SetKey("Fresh");
    EXPECT_EQ(saved->sQVI(), "");
    fs::remove_all(dir);
}

TEST(ProjectKey, NoIdeGivesEmptyCompanionFile) {
    LoadedProject p;
    p.SetKey("App");
    EXPECT_EQ(p.sQVI(), "");
    p.SetoG(std::make_shared<globals::CGlobals>());
    p.SetKey("App");
    EXPECT_EQ(p.sQVI(), "");
}

// Only paths of the renamed project change: "Proj2/..." belongs to another project, "proj/..." is
// this one's in other letter case.
TEST(ProjectRenamed, ChangesOnlyThePathsOfTheProject) {
    LoadedProjects projects;
    const auto p = projects.Add("Proj");
    const auto h = p->HistItems();
    const std::pair<std::string, std::string> history[] = {
        {"Proj/Form1/Load", "Main/Form1/Load"},
        {"Project2/Form1/Load", "Project2/Form1/Load"},
        {"proj/Form1/Load", "Main/Form1/Load"},  // names compare without letter case
        {"", ""},
        {"Proj", "Proj"},  // history holds member paths; the bare name is not one of them
        {"Proj/", "Main/"},
    };
    for (int i = 0; i < 6; ++i) {
        h->SetHistBackItem(i, history[i].first);
        h->SetHistNextItem(i, history[i].first);
        h->SetHistBackItemLine(i, i + 10);
    }
    const std::pair<std::string, std::string> keys[] = {
        {"Proj/Form1", "Main/Form1"}, {"Proj", "Main"},         {"Proj2/Form1", "Proj2/Form1"},
        {"Pro", "Pro"},               {"ProjX", "ProjX"},       {"proj/Form1", "Main/Form1"},
        {"", ""},                     {"Proj/Proj/x", "Main/Proj/x"}, {"Xxxx/Form1", "Xxxx/Form1"},
    };
    for (const auto& [before, after] : keys) {
        p->ListViewItems()->Add(before, "text", "CompForm", 0);
        p->ColoredItems()->Add(before, 255);
    }
    p->TaskItems()->Add("Proj/Form1", "Proj/Form1", "", 0, 0);

    p->ProjectRenamed("Proj", "Main", "/");

    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h->HistBackItem(i), history[i].second);
        EXPECT_EQ(h->HistNextItem(i), history[i].second);
        EXPECT_EQ(h->HistBackItemLine(i), i + 10);
    }
    long n = 1;
    for (const auto& [before, after] : keys) {
        EXPECT_EQ(p->ListViewItems()->Item(n)->Key(), after) << before;
        EXPECT_EQ(p->ColoredItems()->Item(n)->Key(), after) << before;
        ++n;
    }
    EXPECT_EQ(p->TaskItems()->Item(1)->Key(), "Proj/Form1");
    EXPECT_EQ(p->Key(), "Proj");
}

// Only the component's own node and the paths below it change: "Form10" and "Proj2/Form1" are
// other nodes, and a component path in the history is an entry of its own.
TEST(ComponentRenamed, ChangesOnlyThePathsOfTheComponent) {
    LoadedProjects projects;
    const auto p = projects.Add("Proj");
    const std::pair<std::string, std::string> paths[] = {
        {"Proj/Form1", "Proj/Main"},   {"Proj/Form1/Load", "Proj/Main/Load"}, {"Proj/Form10", "Proj/Form10"},
        {"Proj/Form10/Load", "Proj/Form10/Load"}, {"Proj2/Form1", "Proj2/Form1"}, {"proj/Form1", "Proj/Main"},
        {"Proj/form1", "Proj/Main"},  {"Proj", "Proj"},                      {"", ""},
        {"Form1/Form1", "Form1/Form1"}, {"Proj/Module1/Form1", "Proj/Module1/Form1"},
    };
    const auto h = p->HistItems();
    int slot = 0;
    for (const auto& [before, after] : paths) {
        h->SetHistBackItem(slot, before);
        h->SetHistNextItem(slot, before);
        p->ListViewItems()->Add(before, "Form1", "CompForm", 0);
        p->ColoredItems()->Add(before, 255);
        ++slot;
    }
    p->TaskItems()->Add("Proj/Form1", "Proj/Form1", "", 0, 0);

    p->ComponentRenamed("Proj", "Form1", "Main", "/");

    slot = 0;
    for (const auto& [before, after] : paths) {
        EXPECT_EQ(h->HistBackItem(slot), after) << before;
        EXPECT_EQ(h->HistNextItem(slot), after) << before;
        const auto shortcut = p->ListViewItems()->Item(slot + 1);
        EXPECT_EQ(shortcut->Key(), after) << before;
        // The shortcut of the component itself shows its new name; one below it keeps its text.
        EXPECT_EQ(shortcut->NodeText(), after == "Proj/Main" ? "Main" : "Form1") << before;
        EXPECT_EQ(p->ColoredItems()->Item(slot + 1)->Key(), after) << before;
        ++slot;
    }
    EXPECT_EQ(p->TaskItems()->Item(1)->Key(), "Proj/Form1");
    EXPECT_EQ(p->Key(), "Proj");
}
