// A progress window prints one line each time it is repainted, in the words the user would read.
#include <gtest/gtest.h>

#include <sstream>

#include "host/Console.h"
#include "main/FProgressG.h"
#include "platform/forms/ProgressBar.h"
#include "platform/win/Desktop.h"

namespace {

TEST(ProgressLine, RepaintPrintsEveryBarWithWhatItCounts) {
    win::Desktop::Reset();
    std::ostringstream out;
    host::HostInteraction user{out};
    forms::InteractionScope scope{user};
    core::FProgressG window;
    forms::Load(window);
    window.Caption("Inserting error handlers...");
    window.pbrComp->Max(2000);
    window.pbrComp->Value(120);
    window.pbrMain->Max(12);
    window.pbrMain->Value(3);
    window.Refresh();  // not shown yet: nothing to see
    window.Show();
    window.Refresh();
    EXPECT_EQ(out.str(), "Inserting error handlers...: 120 of 2,000 components, 3 of 12 members\n");
    forms::Unload(window);
    win::Desktop::Reset();
}

}  // namespace
