// The code replacement question: what it shows, what each answer returns, and the one setting it
// may store.
#include <gtest/gtest.h>

#include "CarryoverFixture.h"
#include "carryover/FConfirm.h"
#include "platform/win/Api.h"

namespace {

using carryover::FConfirm;

// Each Ask opens a fresh dialog. Its key label and both code boxes are read after Confirm returns
// and before the unload.
class FConfirmTest : public carryover_test::CarryoverTest {
protected:
    // Asks once; `answer` runs in the open dialog.
    bool Ask(const std::string& key, bool noKey, std::function<void(FConfirm&)> answer) {
        auto dialog = std::make_shared<FConfirm>();
        script_.OnModal([&](forms::Form& f) { answer(static_cast<FConfirm&>(f)); }, "FConfirm");
        // Every Ask passes the same two code texts, so only key and noKey vary between calls.
        const bool yes = dialog->Confirm("Sub Old()\r\n    x = 1\r\nEnd Sub", "Sub New()\r\nEnd Sub", key, noKey);
        shown = dialog->lblKey->Caption();
        initial = dialog->txtCodeIni->Text();
        final = dialog->txtCodeFin->Text();
        forms::Unload(*dialog);
        return yes;
    }
    // Reads the stored don't-ask-again setting, giving "0" when it was never written.
    std::string NoConfirmation() const { return registry::GetSetting("Quorvane", "Carryover", "NoConfirmation", "0"); }

    std::string shown, initial, final;
};

TEST_F(FConfirmTest, TheKeySentenceNamesTheKeyUnlessThereIsNone) {
    // An empty key still gets the sentence, with empty angle brackets. Only noKey drops the key
    // part, whatever the key is.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"Ctrl+Shift+A", false, "corresponding to the <Ctrl+Shift+A> key with:"},
        {"", false, "corresponding to the <> key with:"},
        {"Ctrl+Shift+A", true, "with:"},
    };
    for (const auto& [key, noKey, sentence] : cases) {
        Ask(key, noKey, [](FConfirm& d) { d.cmdChoice1->UserClick(); });
        EXPECT_EQ(shown, sentence);
    }
    // These checks follow the loop, so they describe the last Ask.
    EXPECT_EQ(initial, "Sub Old()\r\n    x = 1\r\nEnd Sub") << "lines and indentation kept";
    EXPECT_EQ(final, "Sub New()\r\nEnd Sub");
}

TEST_F(FConfirmTest, EachWayOfAnsweringGivesItsResult) {
    struct Case {
        const char* name;
        std::function<void(FConfirm&)> answer;
        bool yes;
        const char* stored;
    };
    // Only ticking the box and answering Yes stores "1". A ticked No and every unticked answer
    // leave "0". The ticked Yes comes last because every case reads the same setting in turn.
    const Case cases[] = {
        {"Yes", [](FConfirm& d) { d.cmdChoice0->UserClick(); }, true, "0"},
        {"Enter on the focused Yes", [](FConfirm& d) {
             EXPECT_TRUE(d.cmdChoice0->HasFocus());
             d.cmdChoice0->UserKey(win::VK_RETURN);
         }, true, "0"},
        {"No", [](FConfirm& d) { d.cmdChoice1->UserClick(); }, false, "0"},
        {"Esc", [](FConfirm& d) { d.txtCodeFin->UserKey(win::VK_ESCAPE); }, false, "0"},
        {"close box", [](FConfirm& d) { d.CloseBox(); }, false, "0"},
        {"ticked, No", [](FConfirm& d) {
             d.chkAuto->UserClick();
             d.cmdChoice1->UserClick();
         }, false, "0"},
        {"ticked, Yes", [](FConfirm& d) {
             d.chkAuto->UserClick();
             d.cmdChoice0->UserClick();
         }, true, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ask("Ctrl+Shift+A", false, c.answer), c.yes);
        EXPECT_EQ(NoConfirmation(), c.stored);
    }
}

TEST_F(FConfirmTest, TheWindowSaysThatDontAskAgainStays) {
    FConfirm dialog;
    forms::Load(dialog);
    // The rendered window must carry the warning that the tick cannot be undone.
    EXPECT_NE(dialog.Render().find("cannot undo it"), std::string::npos);
    EXPECT_EQ(dialog.Caption(), "Confirm Code Replacement");
}

}  // namespace
