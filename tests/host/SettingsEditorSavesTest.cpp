// An editor saving the settings file while `quorvane` stores settings in it, each in a process of
// its own: no save of the editor's is ever replaced by the older text the store had read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "SecondProgram.h"
#include "host/QuorvaneSuite.h"
#include "platform/fso/FileSystem.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using corehost::CoreFolder;
using host_test::Has;
using host_test::SecondProgram;

// The number the editor's section holds ("Saved=<n>"), or -1.
long SavedMarker(const std::string& text) {
    const auto at = text.find("[Editor]\nSaved=");
    if (at == std::string::npos) return -1;
    return std::strtol(text.c_str() + at + 15, nullptr, 10);
}

// One save of an editor that read the file just before: the file as it is with the marker raised.
// In place (truncated, then written) or as a new file renamed over it.
void SaveAsAnEditor(const std::string& path, long marker, bool inPlace) {
    std::string text;
    fso::ReadFile(path, text);
    const auto at = text.find("[Editor]\nSaved=");
    if (at == std::string::npos) return;
    const auto end = text.find('\n', at + 15);
    text.replace(at, end - at, "[Editor]\nSaved=" + std::to_string(marker));
    const std::string target = inPlace ? path : path + ".editing~";
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t n = ::write(fd, text.data(), text.size());
    ::close(fd);
    if (!inPlace && n == static_cast<ssize_t>(text.size())) ::rename(target.c_str(), path.c_str());
}

// The editor, in a process of its own until its input ends: it saves whenever a writer's temporary
// appears beside the file (a store in progress), and now and then in between, each save a marker one
// higher than the last.  Before each save, and at its end, it looks whether its last save is still
// there; what it prints: "saves N undone M: <markers>".
test_support::ChildProcess::Body EditorProcess(const std::string& path, bool inPlace) {
    return [path, inPlace](int input, int output) {
        const std::string folder = fs::path(path).parent_path().string();
        const std::string temporaries = "." + fs::path(path).filename().string() + ".";
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ::inotify_add_watch(watch, folder.c_str(), IN_CREATE);
        std::mt19937 random(inPlace ? 1 : 2);
        std::string undone;
        long saved = 0, undoneCount = 0;
        const auto check = [&] {
            std::string text;
            fso::ReadFile(path, text);
            if (SavedMarker(text) != saved) {
                ++undoneCount;
                undone += " " + std::to_string(saved);
            }
        };
        auto quietUntil = std::chrono::steady_clock::now();
        auto lastSave = quietUntil;
        for (;;) {
            pollfd ready[2] = {{input, POLLIN, 0}, {watch, POLLIN, 0}};
            if (::poll(ready, 2, 30) < 0) continue;
            if (ready[0].revents != 0) break;  // the test is done
            bool storing = false;
            alignas(inotify_event) char events[4096];
            for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
                for (char* p = events; p < events + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(p);
                    if (e->len > 0 && std::string(e->name).rfind(temporaries, 0) == 0) storing = true;
                    p += sizeof(inotify_event) + e->len;
                }
            }
            const auto now = std::chrono::steady_clock::now();
            // Not at every temporary: a store that reads the file again and writes again must get
            // through, as it does when a person saves.
            if (now < quietUntil || (!storing && now - lastSave < std::chrono::milliseconds(150))) continue;
            check();
            SaveAsAnEditor(path, saved + 1, inPlace);
            ++saved;
            lastSave = now;
            quietUntil = now + std::chrono::milliseconds(20 + random() % 40);
        }
        check();
        const std::string report =
            "saves " + std::to_string(saved) + " undone " + std::to_string(undoneCount) + ":" + undone + "\n";
        (void)!::write(output, report.data(), report.size());
        return 0;
    };
}

// A module of procedures for the caret to walk through.
std::string WalkedModule(int count) {
    std::string text = "Attribute VB_Name = \"modMain\"\r\nOption Explicit\r\n";
    for (int i = 1; i <= count; ++i)
        text += "\r\nPublic Sub Proc" + std::to_string(i) + "()\r\n    n = " + std::to_string(i) + "\r\nEnd Sub\r\n";
    return text;
}

// The editor saves over and over, both ways editors do, while the caret moves through a module (the
// member it is in is stored) and OK in the options dialog stores two settings, again and again.  Each
// of the editor's saves is still in the file when it saves next, and at the end; the run ends with
// status 0 and nothing kept aside.
TEST(SettingsEditorSaves, NoSaveOfAnEditorIsUndoneByAStoreInProgress) {
    constexpr int kStores = 120;
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "saved in place" : "saved as a new file renamed over it");
        CoreFolder folder(std::string("settings-editor-race-") + (inPlace ? "in-place" : "renamed"));
        folder.Write("modMain.bas", WalkedModule(kStores + 5));
        const std::string path = folder.Path("settings.ini");
        folder.Write("settings.ini", "[Quorvane\\Assistants]\nCodeDbPath=" + folder.Path("db") +
                                         "\n\n[Editor]\nSaved=0\n");
        SecondProgram a({"--settings", path, "--script", "-", folder.Vbp()}, host::QuorvaneSuite());
        a.Run("code modMain 1 1\n", "at the top");
        test_support::ChildProcess editor("the editor", EditorProcess(path, inPlace));
        for (int n = 1; n <= kStores; ++n) {
            const std::string value = std::to_string(n % 30 + 1);
            a.Run("key Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                  "answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set txtAutoSave " + value +
                      " ; click CtlOptionsSelector1 \"Other\\History\" ; set txtHistory " + value +
                      " ; click cmdMain(0)\nmenu \"Quorvane > Configure Quorvane\"\n",
                  "stored " + std::to_string(n));
        }
        const int status = a.Finish("");
        ASSERT_EQ(editor.Finish(), 0);
        const std::string report = editor.Output();
        EXPECT_TRUE(Has(report, " undone 0:")) << report;
        long saves = 0;
        std::sscanf(report.c_str(), "saves %ld", &saves);
        // Enough saves to have met stores in progress; how many depends on how fast the stores run.
        EXPECT_GT(saves, 5) << report;
        EXPECT_EQ(status, 0) << a.Output();
        const std::string stored = folder.Read("settings.ini");
        EXPECT_EQ(SavedMarker(stored), saves) << stored;
        EXPECT_TRUE(Has(stored, "CurrentHistItem=")) << stored;
        EXPECT_FALSE(fs::exists(path + ".recovered"));
    }
}

}  // namespace
