// The routines a user waits for show the hourglass and put the previous pointer back on every path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Harness.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/win/Desktop.h"

namespace scrivener_test {
namespace {

TEST(Hourglass, ShownWhileARoutineWorksAndRestoredAfter) {
    Harness h(vbide::IdeBuilder()
                  .project("Billing")
                  .module("modMain", Code({"Sub Main()", "    x = 1", "End Sub"}))
                  .build());
    const auto pane = h.Module("Billing", "modMain")->CodePane();
    pane->Show();
    pane->SetSelection(2, 1, 2, 1);

    std::string lines = "    x = 1";
    long line = 1, column = 1;
    // Each routine is paired with its name so SCOPED_TRACE can tell which one failed.
    const std::pair<const char*, std::function<void()>> routines[] = {
        {"ParsePseudoCode", [&] { h.engine->ParsePseudoCode("' {MemberName}"); }},
        {"ParsePseudoCodeEx", [&] { h.engine->ParsePseudoCodeEx("' {MemberName}", "modMain", "Main"); }},
        {"GeneratePseudoCode", [&] { h.engine->GeneratePseudoCode("' Main"); }},
        {"GetTextSelection", [&] { h.engine->GetTextSelection(lines, 1, 1, 1, 5); }},
        {"InsertTextInLine", [&] { h.engine->InsertTextInLine("x", "y", 9); }},
        {"TranslateCarret", [&] { h.engine->TranslateCarret(line, column, "ab\r\nc"); }},
    };
    auto& screen = win::Screen();
    for (const auto& [name, call] : routines) {
        SCOPED_TRACE(name);
        // Setting vbDefault first gives each routine a known previous pointer to restore, and
        // clearing the history makes front() the first change this call made.
        screen.MousePointer(win::vbDefault);
        screen.ClearHistory();
        call();
        // Two entries at least, the hourglass and the restore; ASSERT ends the whole test here, so
        // front() is never read from an empty history.
        ASSERT_GE(screen.MousePointerHistory().size(), 2u);
        EXPECT_EQ(screen.MousePointerHistory().front(), win::vbHourglass);
        // Checking the current pointer, not the history's last entry, proves the routine ended on
        // the pointer it found.
        EXPECT_EQ(screen.MousePointer(), win::vbDefault);
    }
}

}  // namespace
}  // namespace scrivener_test
