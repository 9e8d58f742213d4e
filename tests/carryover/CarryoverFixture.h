/*
 * Gives each test its own scratch folder and a FreshWorld built on it, and builds code databases
 * in subfolders of it. Old writes settings in the old "CodeAutomation" section. Readers open
 * Ziruduzoda.dov in a folder and load a table into a map or vector for comparison. A test builds
 * its databases with Database and writes old settings, runs an import, then checks the results
 * through Macros, Buffers, Pieces or Categories.
 */
#pragma once
// Each test starts with an empty desktop, a scripted interaction, a settings store of its own and
// a temporary folder for its code databases.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"

namespace carryover_test {

class CarryoverTest : public ::testing::Test {
protected:
    // A new folder under the test's temporary folder.
    std::string Folder(const std::string& name) const {
        // create_directories succeeds on an existing folder, so asking for the same name twice
        // returns the same path.
        const std::string path = dir_.Path() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }
    // A new folder holding a code database built by `build` (empty when not given).
    template <class Build>
    std::string Database(const std::string& name, Build&& build) const {
        test_support::CodeDbBuilder b(Folder(name));
        build(b);
        b.Build();
        return dir_.Path() + "/" + name;
    }
    std::string Database(const std::string& name) const {
        return Database(name, [](test_support::CodeDbBuilder&) {});
    }

    // Keys such as "65", "Use65" and "AdditionalCPBuffer2" here are the old settings that a
    // --from-settings import reads.
    static void Old(const std::string& key, const std::string& value) {
        registry::SaveSetting("Quorvane", "CodeAutomation", key, value);
    }

    // dir_ must stay declared before world_: members are initialised in declaration order, and
    // world_ is built from dir_.
    test_support::ScratchFolder dir_;
    test_support::FreshWorld world_{dir_};
    vb::VirtualClock& clock_ = world_.clock;
    forms::ScriptedInteraction& script_ = world_.user;
};

struct Macro {
    // The code is kept as a dao::Value so a Null code can be compared as well as text.
    dao::Value code;
    bool enabled = false;
    bool operator==(const Macro&) const = default;
};

inline std::map<long, Macro> Macros(const std::string& folder) {
    std::map<long, Macro> rows;
    auto db = dao::OpenDatabase(folder + "/Ziruduzoda.dov");
    auto rs = db->OpenRecordset("MacroDefs", dao::dbOpenTable);
    // Rows are keyed by Key; a repeated key keeps the last row read.
    for (; !rs->Eof(); rs->MoveNext())
        rows[static_cast<long>(rs->Fields("Key").Value().AsLong())] =
            Macro{rs->Fields("Code").Value(), rs->Fields("Enabled").Value().AsBoolean()};
    return rows;
}

inline std::map<long, dao::Value> Buffers(const std::string& folder) {
    std::map<long, dao::Value> rows;
    auto db = dao::OpenDatabase(folder + "/Ziruduzoda.dov");
    auto rs = db->OpenRecordset("CPBuffers", dao::dbOpenTable);
    for (; !rs->Eof(); rs->MoveNext()) rows[static_cast<long>(rs->Fields("Key").Value().AsLong())] = rs->Fields("Code").Value();
    return rows;
}

// "Category/Name" -> Code of every piece, and the category names in stored order.
inline std::map<std::string, dao::Value> Pieces(const std::string& folder) {
    std::map<std::string, dao::Value> rows;
    auto db = dao::OpenDatabase(folder + "/Ziruduzoda.dov");
    auto cats = db->OpenRecordset("Categories", dao::dbOpenTable);
    // The Categ index lets Seek find each piece's category by its Categ value. A piece whose
    // category is missing is filed under "?", and two pieces with the same category and name keep
    // the last one.
    cats->SetIndex("Categ");
    auto rs = db->OpenRecordset("CodeChunks", dao::dbOpenTable);
    for (; !rs->Eof(); rs->MoveNext()) {
        cats->Seek("=", rs->Fields("Categ").Value());
        const std::string cat = cats->NoMatch() ? "?" : cats->Fields("Name").Value().AsText();
        rows[cat + "/" + rs->Fields("Name").Value().AsText()] = rs->Fields("Code").Value();
    }
    return rows;
}

// Kept as a vector in the order the recordset yields, unlike the map readers, which sort by key.
inline std::vector<std::string> Categories(const std::string& folder) {
    std::vector<std::string> names;
    auto db = dao::OpenDatabase(folder + "/Ziruduzoda.dov");
    auto rs = db->OpenRecordset("Categories", dao::dbOpenTable);
    for (; !rs->Eof(); rs->MoveNext()) names.push_back(rs->Fields("Name").Value().AsText());
    return names;
}

}  // namespace carryover_test
