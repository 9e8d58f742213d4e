// A long wait with every tool window open does what the same time in short waits does: the
// autosave asks and saves at its minute, the history records the member the caret stays in, and
// the explorer's poller shows it (Back comes on), whatever ticks the long wait passed over.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "CoreThroughHostSupport.h"

namespace {

using ::testing::HasSubstr;

using corehost::CoreFolder;

std::string Repeat(const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += line;
    return s;
}

corehost::RunResult Session(const std::string& name, const std::string& waits) {
    CoreFolder folder(name);
    folder.Settings("[History]\nUpdateInterval=3\n");
    auto r = folder.Quorvane(
        "menu \"Quorvane > Project Explorer\"\n"
        "menu \"Quorvane > Workbench\"\n"
        "menu \"Quorvane > Task List\"\n"
        "menu \"Quorvane > Code Database Manager\"\n"
        "menu \"Quorvane > Macrodefinitions Manager\"\n"
        "code modMain " + std::to_string(corehost::kAlphaLine) + " 1\n"
        "type \"' edited\"\n"
        "wait 5s\n"
        "code modMain " + std::to_string(corehost::kGammaLine) + " 1\n"
        "answer msgbox Yes\n" + waits +
        "show window \"Project Explorer\"\n"
        "show window Workbench\n"
        "show window \"Macrodefinitions Manager\"\n"
        "show code modMain 1 6\n");
    r.out += "\n--- modMain.bas\n" + folder.Read("modMain.bas");
    return r;
}

TEST(LongWaitThroughHost, OneLongWaitDoesWhatShortWaitsDo) {
    const auto steps = Session("long-wait-steps", Repeat("wait 1h\n", 20));
    ASSERT_EQ(steps.status, 0) << steps.err;
    // What the short waits show: the autosave asked once and stored the edit; the history took in
    // Gamma, so the explorer offers Back.
    EXPECT_THAT(steps.out, HasSubstr("Save the active project now?")) << steps.out;
    EXPECT_NE(steps.out.find("' edited", steps.out.find("--- modMain.bas")), std::string::npos) << steps.out;
    EXPECT_THAT(steps.out, HasSubstr("[Back]")) << steps.out;
    for (const char* waits : {"wait 20h\n", "wait 3s\nwait 19h\nwait 3597s\n"}) {
        const auto once = Session("long-wait-once", waits);
        ASSERT_EQ(once.status, 0) << once.err;
        EXPECT_EQ(once.out, steps.out) << waits;
    }
}

}  // namespace
