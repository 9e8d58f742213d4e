// The language compares names without letter case: a companion file that names the project, its
// component or its member in other letter case (written by hand, or kept from before a rename that
// changed only the case) names the same places.  Its colour mark, shortcut and history entry reach
// the explorer's nodes, and nothing of it is lost or kept twice.
#include <gtest/gtest.h>

#include <string>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"

namespace {

using corehost::CoreFolder;
using host_test::Has;

std::string StateInOtherLetterCase() {
    holdings::ListViewItem shortcut;
    shortcut.SetKey("billing/MODMAIN");
    shortcut.SetNodeText("modMain");
    shortcut.SetImage("CompModule");
    holdings::ColoredItem mark;
    mark.SetKey("BILLING/modmain");
    mark.SetColor(255);
    return "[History]\r\nB0=BILLING/MODMAIN/alpha\r\n[Workbench]\r\n0=" + shortcut.StoreToString() +
           "\r\n[ColoredItems]\r\n0=" + mark.StoreToString() + "\r\n";
}

TEST(NamesInLetterCase, ACompanionFileInOtherLetterCaseNamesTheSamePlaces) {
    CoreFolder folder("names-letter-case");
    folder.Settings("[AutoSave]\nEnabled=0\n");
    folder.Write("Billing.qvi", StateInOtherLetterCase());
    const auto r = folder.Quorvane(
        "expand \"Project Explorer\" --all\nshow window \"Project Explorer\"\n"
        "menu \"Quorvane > Workbench\"\nshow window Workbench\n"
        // Back goes to the entry's member; with the entry taken for a place that is gone, it would be
        // dropped from the history and the caret would stay where it is.
        "code modMain " + std::to_string(corehost::kGammaLine) + " 5\nkey Ctrl+[\nshow window modMain\n"
        // The component's shortcut is there already: adding it again keeps one.
        "answer popup \"Add To Workbench\"\nrightclick \"Project Explorer\" Billing/Modules/modMain\nsave\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "- modMain  {Bright Red}")) << r.out;
    EXPECT_TRUE(Has(r.out, "modMain | Billing | Billing/modMain")) << r.out;
    EXPECT_TRUE(Has(r.out, ">   " + std::to_string(corehost::kAlphaLine - 1) + "| Public Sub Alpha()")) << r.out;
    const std::string state = folder.Read("Billing.qvi");
    EXPECT_TRUE(Has(state, "0=15   Billing/modMain7    modMain")) << state;
    EXPECT_FALSE(Has(state, "\r\n1=")) << state;
    EXPECT_TRUE(Has(state, "Billing/modMain3    255")) << state;
}

}  // namespace
