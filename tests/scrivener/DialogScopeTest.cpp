// The scope options of the four parameter dialogs follow the caret the add-in core reports.
#include <gtest/gtest.h>

#include <functional>

#include "DialogTestSupport.h"
#include "scrivener/DialogsScrivener.h"
#include "shared/DBPanel.h"

namespace scrivener_test {
namespace {

// Runs each of the four parameter dialogs through the same caret states and option picks.
class DialogScope : public DialogTest {
protected:
    // Opens the dialog with the caret state, records its scope options, picks `pick` (0-based, -1
    // keeps the choice), presses Begin and gives back the Scope the caller receives.
    using Ask = std::function<bool(scrivener::DialogsScrivener&, short& scope, short len, long line)>;

    // The modal handler is registered before `ask`, because the dialog blocks until the form
    // closes. `scope` starts at -1, so a dialog that never writes it shows up in the result.
    short Run(const Ask& ask, short len, long line, std::string& state, int pick = -1) {
        user.OnModal([&, pick](forms::Form& f) {
            state = ScopeState(f);
            if (pick >= 0) Option(f, "optScope", pick).UserClick();
            Click(f, "cmdStart");
        });
        short scope = -1;
        // Begin was pressed, so every entry point must return true.
        EXPECT_TRUE(ask(dialogs, scope, len, line));
        return scope;
    }

    // Each lambda fills the other outputs into throwaway locals. Only `scope` is passed back.
    static std::vector<std::pair<const char*, Ask>> Dialogs() {
        return {
            {"insert error handlers",
             [](scrivener::DialogsScrivener& d, short& scope, short len, long line) {
                 bool eh = false, ln = false;
                 std::string a, b, c, e, buffer;
                 return d.GetInsertEHParameters(scope, eh, ln, a, b, c, e, len, line, buffer);
             }},
            {"remove error handlers",
             [](scrivener::DialogsScrivener& d, short& scope, short len, long line) {
                 bool eh = false, ln = false;
                 return d.GetRemoveEHParameters(scope, eh, ln, len, line);
             }},
            {"insert custom code",
             [](scrivener::DialogsScrivener& d, short& scope, short len, long line) {
                 std::string text, buffer;
                 bool noDelimiters = false;
                 short where = 0, id = 0;
                 long at = 0;
                 return d.GetInsertCCParameters(scope, text, noDelimiters, where, at, id, len, line, buffer);
             }},
            {"remove custom code",
             [](scrivener::DialogsScrivener& d, short& scope, short len, long line) {
                 short id = 0;
                 return d.GetRemoveCCParameters(scope, id, len, line);
             }},
        };
    }

    scrivener::DialogsScrivener dialogs;
};

// Each row pairs the length and line reported at the caret with the expected option state and
// preselected scope.
TEST_F(DialogScope, TheCaretDecidesWhichScopesAreOffered) {
    struct Row {
        const char* context;
        short len;
        long line;
        const char* state;
    };
    const Row rows[] = {
        {"in a procedure", 4, 12, "EEE:1"},
        {"in the declarations", 0, 3, "dEE:2"},
        {"no code pane", 0, 0, "ddE:3"},
        // A name at the caret keeps every scope, whatever line is reported.
        {"a name but no line", 4, 0, "EEE:1"},
    };
    for (const auto& [name, ask] : Dialogs()) {
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(name) + ", " + r.context);
            std::string state;
            const short scope = Run(ask, r.len, r.line, state);
            EXPECT_EQ(state, r.state);
            // `state[4]` is the digit after the colon. For "dEE:2", `'2' - '0'` gives 2, so the
            // returned scope equals the preselected option.
            EXPECT_EQ(scope, r.state[4] - '0');
        }
    }
}

// With all options enabled, option index 0, 1 or 2 comes back as scope 1, 2 or 3.
TEST_F(DialogScope, TheChosenOptionIsTheScopeReturned) {
    for (const auto& [name, ask] : Dialogs()) {
        for (int pick = 0; pick < 3; ++pick) {
            SCOPED_TRACE(std::string(name) + ", option " + std::to_string(pick));
            std::string state;
            EXPECT_EQ(Run(ask, 4, 12, state, pick), pick + 1);
        }
    }
}

// The panels the options sit on are the suite's one bordered panel, as in every other window.
TEST_F(DialogScope, EveryPanelIsTheSuitesBorderedPanel) {
    for (const auto& [name, ask] : Dialogs()) {
        SCOPED_TRACE(name);
        int panels = 0;
        user.OnModal([&](forms::Form& f) {
            for (const auto& c : f.Controls()) {
                // `rfind` at position 0 is a prefix test, so only controls whose names start with
                // "DBPanel" are checked.
                if (c->Name().rfind("DBPanel", 0) != 0) continue;
                ++panels;
                const auto panel = std::dynamic_pointer_cast<shared::DBPanel>(c);
                ASSERT_TRUE(panel) << c->Name() << " is a " << c->TypeName();
                EXPECT_EQ(panel->BorderType(), shared::dbBorderSunken) << c->Name();
                EXPECT_EQ(panel->BackStyle(), 1) << c->Name();
                EXPECT_TRUE(panel->lnTop().Visible()) << c->Name();
            }
            // The dialog is cancelled, so `ask`'s result is ignored below.
            Click(f, "cmdCancel");
        });
        short scope = 0;
        ask(dialogs, scope, 4, 12);
        // Every dialog must have at least two such panels.
        EXPECT_GE(panels, 2);
    }
}

}  // namespace
}  // namespace scrivener_test
