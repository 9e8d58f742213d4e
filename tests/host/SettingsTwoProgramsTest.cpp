// Two programs on one settings file: A has read its settings (and may have the options dialog
// open) when B changes some and ends; then A's dialog and A's end write back what A showed.  Only
// what the user changed in A may be written, so B's values stay, however the file spelled what A
// read and whether the key was there at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"
#include "host/QuorvaneSuite.h"
#include "platform/registry/SettingsData.h"

namespace {

using corehost::CoreFolder;
using host_test::Has;
using host_test::SecondProgram;

constexpr const char* kExplorer = "Quorvane - Project Explorer";

// B: autosave every 7 minutes, Backup as given, and the explorer docked (its pop-up's "Dockable").
std::string OtherProgram(const char* backup) {
    return std::string(
               "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set txtAutoSave 7 ; ") +
           "set chkBackup " + backup +
           " ; click cmdMain(0)\n"
           "menu \"Quorvane > Configure Quorvane\"\n"
           "menu \"Quorvane > Project Explorer\"\n"
           "answer popup \"Dockable\"\n"
           "rightclick \"Project Explorer\" Billing\n";
}

TEST(SettingsTwoPrograms, WhatOneProgramShowedAndWritesBackUnchangedLeavesTheOthersValues) {
    struct Key {
        std::string section, key, value;  // value "" : the key must be missing
    };
    struct Case {
        const char* name;
        const char* settings;  // the file both start from (the code database's folder besides)
        const char* bSetsBackup;
        const char* aSteps;  // A's steps in its options dialog; none: A only ends
        std::vector<Key> expect;
    };
    const Case cases[] = {
        // A new user's file: nothing A read was there, so A's dialog shows the defaults.
        {"fresh",
         "",
         "off",
         "click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; click cmdMain(0)",
         {{"AutoSave", "Interval", "7"},
          {"Settings", "Backup", "1"},
          {kExplorer, "WindowStyle", "1"},
          {"AutoSave", "Confirmation", ""}}},
        // The keys as a person writes them by hand (docs/files.md writes Backup=True).
        {"spellings",
         "[AutoSave]\nInterval=01\nConfirmation=1\n[Settings]\nBackup=True\n[Startup]\nRememberMember=True\n"
         "[Quorvane - Project Explorer]\nWindowStyle=00\n",
         "off",
         "click CtlOptionsSelector1 \"Other\\Saving\" ; set chkAsk off ; click cmdMain(0)",
         {{"AutoSave", "Interval", "7"},
          {"Settings", "Backup", "0"},
          {kExplorer, "WindowStyle", "1"},
          {"AutoSave", "Confirmation", "0"},
          {"Startup", "RememberMember", "True"}}},
        // No dialog in A: its end alone writes the windows' and the toolbar's state back, and none
        // of them changed.
        {"end-of-run",
         "",
         "on",
         "",
         {{kExplorer, "WindowStyle", "1"},
          {"AutoSave", "Interval", "7"},
          {"Quorvane - Workbench", "WindowStyle", ""},
          {"Settings", "CBToolbarTop", ""},
          {"Settings", "CBToolbarVisible", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("settings-two-") + c.name);
        folder.Settings(c.settings);

        SecondProgram a({"--settings", folder.Path("settings.ini"), folder.Vbp()}, host::QuorvaneSuite(),
                        true);
        ASSERT_TRUE(a.Type("", "quorvane> ")) << a.Output();
        if (*c.aSteps) {
            ASSERT_TRUE(a.Type("menu \"Quorvane > Configure Quorvane\"\n", "FOptions> ")) << a.Output();
        }

        const auto b = folder.Quorvane(OtherProgram(c.bSetsBackup));
        ASSERT_EQ(b.status, 0) << b.out << b.err;

        const int status = a.Finish(*c.aSteps ? std::string(c.aSteps) + "\n" : std::string());
        ASSERT_EQ(status, 0) << a.Output();
        EXPECT_TRUE(Has(a.Output(), *c.aSteps ? "Dialog FOptions closed" : "quorvane> ")) << a.Output();

        registry::SettingsData stored;
        const std::string text = folder.Read("settings.ini");
        ASSERT_TRUE(stored.Parse(text)) << text;
        for (const auto& k : c.expect) {
            const std::string* value = stored.Find("Quorvane", k.section, k.key);
            EXPECT_EQ(value ? *value : "", k.value) << k.section << "\\" << k.key << " in\n" << text;
        }
    }
}

}  // namespace
