#pragma once
// What the code database and macro definitions windows run with in tests: a real
// "Ziruduzoda.dov" in a scratch folder, the global object holding it open, the code assistant for
// the QUORV buffer, a virtual clock for the windows' timers, answers for their questions, and a
// settings file of the test's own.
//
//     CodeDbWindowFixture f;
//     f.Open(f.Builder().Category("Strings").Piece(1, "Trim", "x = 1"));
//     auto frame = f.Create<larder::CLarder>();   // CreateWindows done, window hidden
//     f.Tick();                                    // the 100 ms timer runs once
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/BuildPaths.h"
#include "tests/support/CodeDbBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "globals/CGlobals.h"
#include "platform/dao/Database.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"
#include "scrivener/Scrivener.h"

namespace test_support {

class CodeDbWindowFixture {
public:
    CodeDbWindowFixture() {
        oG = std::make_shared<globals::CGlobals>();
        scrivener = std::make_shared<scrivener::Scrivener>();
        oG->SetScrivener(scrivener);
    }
    ~CodeDbWindowFixture() {
        if (teardown_) std::exchange(teardown_, nullptr)();
        oG->SetScrivener(nullptr);
        if (oG->CodeDatabase()) oG->CodeDatabase()->Close();
    }
    CodeDbWindowFixture(const CodeDbWindowFixture&) = delete;
    CodeDbWindowFixture& operator=(const CodeDbWindowFixture&) = delete;

    // A database in a folder of its own under the scratch folder.
    test_support::CodeDbBuilder Builder(const std::string& sub = "db") const {
        const std::string folder = dir.Path() + "/" + sub;
        std::filesystem::create_directories(folder);
        return test_support::CodeDbBuilder(folder);
    }

    // Builds the file and hands it open to the global object, as the code assistant does.
    std::string Open(const test_support::CodeDbBuilder& builder) {
        const std::string path = builder.Build();
        oG->SetCodeDatabase(dao::OpenDatabase(path));
        return path;
    }

    // The options dialog's way: close the open database and hold another (or none).
    void Reopen(const std::string& path) {
        if (oG->CodeDatabase()) oG->CodeDatabase()->Close();
        oG->SetCodeDatabase(path.empty() ? nullptr : dao::OpenDatabase(path));
    }

    // A component made as the core makes it; destroyed at the end of the test.
    template <class Component>
    std::shared_ptr<Component> Create() {
        auto component = std::make_shared<Component>();
        component->SetoG(oG);
        component->CreateWindows(nullptr, nullptr);
        teardown_ = [component] { component->DestroyWindows(); };
        return component;
    }

    void Tick(std::int64_t ms = 100) { win::Desktop::Instance().AdvanceTime(ms); }

    // Runs SQL on the file through a connection of its own (test set-up the suite never does,
    // such as a trigger that makes a write fail).
    static void Sql(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        const std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        if (rc != SQLITE_OK) throw std::runtime_error(text);
    }

    // Starts the settings import tool of the build as a program of its own (its output goes
    // nowhere): another program writing the database the windows have open.  0 when it cannot start.
    pid_t StartCarryover(std::vector<std::string> args) const {
        const std::string program = std::string(test_support::BinaryDir()) + "/carryover";
        args.insert(args.begin(), {program, "--settings", dir.Path() + "/carryover.ini"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        return spawned == 0 ? child : 0;
    }
    // Its exit status once it has ended, or -1.
    static int WaitFor(pid_t child) {
        int status = 0;
        if (child == 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    int RunCarryover(std::vector<std::string> args) const { return WaitFor(StartCarryover(std::move(args))); }

    test_support::ScratchFolder dir;

private:
    FreshWorld world_{dir};

public:
    forms::ScriptedInteraction& script = world_.user;
    std::shared_ptr<globals::CGlobals> oG;
    std::shared_ptr<scrivener::Scrivener> scrivener;

private:
    std::function<void()> teardown_;
};

}  // namespace test_support
