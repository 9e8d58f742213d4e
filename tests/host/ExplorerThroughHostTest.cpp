// The project explorer driven by a script of `quorvane`: what `show window` prints, and clicks,
// keys and expansion in the tree.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "CoreThroughHostSupport.h"

namespace {

using ::testing::HasSubstr;

using corehost::CoreFolder;

TEST(ExplorerThroughHost, ShowsTheTreeAsTheUserSeesIt) {
    CoreFolder folder("explorer-show");
    // The first show comes before any expansion, so Billing is open and selected with its folders
    // closed. --all then opens every branch, --keys adds each node's key, and Forms is closed
    // again before Beta is clicked.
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
    // With --keys each node is followed by its key in angle brackets, and a folder's key wraps its
    // name in brackets too, as in Billing/<Modules>.
    EXPECT_THAT(r.out, HasSubstr("    - Modules  <Billing/<Modules>>\n"
                         "      - modMain  <Billing/modMain>\n"
                         "          Alpha  <Billing/modMain/Alpha>\n"))
        << r.out;
    // Collapsing Forms leaves Modules and its children open, and a click naming only the node's
    // text, Beta, selects it.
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
    // After --all, Alpha is reached by its full path, and expanding it fails because it has no
    // children.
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
    // The settings written above make the window shown and docked from the start. Once it has the
    // focus, Down moves the selection from Billing to Forms, and Right opens Forms.
    const auto r = folder.Quorvane(
        "wait 1s\n"
        "focus \"Project Explorer\"\n"
        "key Down\n"
        "key Right\n"
        "show window \"Project Explorer\"\n"
        "toolbar \"Project Explorer\" Refresh\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Forms now holds the selection and is open, while its frmMain stays closed; the Refresh click
    // after the show must not fail the run.
    EXPECT_THAT(r.out, HasSubstr("Quorvane - Project Explorer  [tool window, shown, docked]\n"
                         "  toolbar: [Back (disabled)] [Next (disabled)] [Refresh] [Sync (disabled)]\n"
                         "  - Billing  {bold}\n"
                         "    - Forms  {selected}\n"
                         "      + frmMain\n"
                         "    + Modules\n"))
        << r.out;
}

// The README's short session on the test's form: a comment typed above the control's event
// procedure, then the control renamed with its code.  With the automatic refresh (the default) the
// filled branch follows the rename as it follows typing; switched off, it waits for Refresh.
TEST(ExplorerThroughHost, TheTreeFollowsAControlRenameInTheCode) {
    // Each case names its folder, the settings it starts with, the commands run after the rename,
    // and whether frmMain's branch should show the new name.
    struct Case {
        const char* name;
        const char* settings;
        const char* after;  // what follows the rename before the tree is shown
        bool follows;
    };
    const Case cases[] = {
        {"automatic", "", "", true},
        {"manual", "[Settings]\nAutoRefresh=0\n", "", false},
        {"manual_refreshed", "[Settings]\nAutoRefresh=0\n",
         "click \"Project Explorer\" Billing/frmMain\ntoolbar \"Project Explorer\" Refresh\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("explorer-control-rename-") + c.name);
        folder.Settings(c.settings);
        const auto r = folder.Quorvane(std::string("expand \"Project Explorer\" --all\n"
                                                   "code frmMain 3 1\n"
                                                   "type \"' Upper case only.\"\n"
                                                   "key Enter\n"
                                                   "answer msgbox Yes\n"
                                                   "rename control frmMain.Text1 txtFirst\n") +
                                       c.after + "show window \"Project Explorer\"\n");
        ASSERT_EQ(r.status, 0) << r.err;
        // Under frmMain the renamed control's event procedure reads txtFirst_Change when the tree
        // follows the rename and Text1_Change when it does not; the neighbouring MyText1_Change
        // and Modules lines fix its place.
        const std::string renamed = "          MyText1_Change\n"
                                    "          txtFirst_Change\n"
                                    "    - Modules\n";
        const std::string stale = "          MyText1_Change\n"
                                  "          Text1_Change\n"
                                  "    - Modules\n";
        EXPECT_THAT(r.out, HasSubstr(c.follows ? renamed : stale)) << r.out;
    }
}

}  // namespace
