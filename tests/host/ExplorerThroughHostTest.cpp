// The project explorer driven by a script of `quorvane`: what `show window` prints, and clicks,
// keys and expansion in the tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreThroughHostSupport.h"

namespace {

using ::testing::HasSubstr;

using corehost::CoreFolder;

TEST(ExplorerThroughHost, ShowsTheTreeAsTheUserSeesIt) {
    CoreFolder folder("explorer-show");
    const auto r = folder.Quorvane(
        "wait 1s\n"
        "show window \"Project Explorer\"\n"
        "expand \"Project Explorer\" --all\n"
        "show window \"Project Explorer\" --keys\n"
        "collapse \"Project Explorer\" Billing/Forms\n"
        "click \"Project Explorer\" Beta\n"
        "show window \"Quorvane - Project Explorer\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Quorvane - Project Explorer  [tool window, hidden, floating]\n"
                         "  toolbar: [Back (disabled)] [Next (disabled)] [Refresh] [Sync (disabled)]\n"
                         "  - Billing  {selected}  {bold}\n"
                         "    + Forms\n"
                         "    + Modules\n"
                         "  status: Ready\n"))
        << r.out;
    EXPECT_THAT(r.out, HasSubstr("    - Modules  <Billing/<Modules>>\n"
                         "      - modMain  <Billing/modMain>\n"
                         "          Alpha  <Billing/modMain/Alpha>\n"))
        << r.out;
    EXPECT_THAT(r.out, HasSubstr("    + Forms\n"
                         "    - Modules\n"
                         "      - modMain\n"
                         "          Alpha\n"
                         "          Beta  {selected}\n"))
        << r.out;
}

TEST(ExplorerThroughHost, UnknownOrAmbiguousNodesAreReported) {
    CoreFolder folder("explorer-errors");
    auto r = folder.Quorvane("click \"Project Explorer\" Nowhere\n");
    EXPECT_NE(r.status, 0);
    EXPECT_THAT(r.err, HasSubstr("the project explorer has no node \"Nowhere\"")) << r.err;
    r = folder.Quorvane("expand \"Project Explorer\" --all\nexpand \"Project Explorer\" Billing/Modules/modMain/Alpha\n");
    EXPECT_NE(r.status, 0);
    EXPECT_THAT(r.err, HasSubstr("has nothing to expand")) << r.err;
}

TEST(ExplorerThroughHost, KeysGoToTheTreeOnceItHasTheFocus) {
    CoreFolder folder("explorer-keys");
    // Shown at connection, docked.  (The last header as earlier versions wrote it, the application's
    // "\\" as "%5C": such files still read.)
    folder.Write("settings.ini", "[Quorvane\\Assistants]\nCodeDbPath=" + folder.Path("db") +
                                     "\n[Quorvane\\Quorvane - Project Explorer]\nWindowStyle=1\n"
                                     "[Quorvane%5CQuorvane - Project Explorer\\Settings]\nDisplayOnConnect=True\n");
    const auto r = folder.Quorvane(
        "wait 1s\n"
        "focus \"Project Explorer\"\n"
        "key Down\n"
        "key Right\n"
        "show window \"Project Explorer\"\n"
        "toolbar \"Project Explorer\" Refresh\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Quorvane - Project Explorer  [tool window, shown, docked]\n"
                         "  toolbar: [Back (disabled)] [Next (disabled)] [Refresh] [Sync (disabled)]\n"
                         "  - Billing  {bold}\n"
                         "    - Forms  {selected}\n"
                         "      + frmMain\n"
                         "    + Modules\n"))
        << r.out;
}

}  // namespace
