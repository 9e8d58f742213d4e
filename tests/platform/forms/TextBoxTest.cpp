#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

using namespace forms;

namespace {
// Shifted keys in the table below, out of the range of typed characters.
constexpr int kShiftHome = 1000;
constexpr int kShiftEnd = 1001;

class TextFixture : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = std::make_unique<Form>("FText");
        box = form->Add<TextBox>("txtID");
        form->Show();
        changes = box->Change.Connect([this] { ++changeCount; });
    }
    std::unique_ptr<Form> form;
    std::shared_ptr<TextBox> box;
    int changeCount = 0;
    vb::Connection changes;
};
}  // namespace

TEST_F(TextFixture, TypingAndEditingKeys) {
    struct Case {
        const char* start;
        long selStart, selLength;
        bool multiLine;
        long maxLength;
        std::vector<int> keys;  // > 0 a key (VK), < 0 a typed character
        const char* text;
        long caret;
    };
    const std::vector<Case> cases = {
        {"", 0, 0, false, 0, {-'a', -'b'}, "ab", 2},
        {"hello", 1, 3, false, 0, {-'X'}, "hXo", 2},                 // replaces the selection
        {"hello", 5, 0, false, 0, {win::VK_BACK}, "hell", 4},
        {"hello", 0, 0, false, 0, {win::VK_DELETE}, "ello", 0},
        {"hello", 1, 3, false, 0, {win::VK_DELETE}, "ho", 1},
        {"hello", 2, 0, false, 0, {win::VK_HOME, -'>'}, ">hello", 1},
        {"hello", 0, 0, false, 0, {win::VK_END, -'!'}, "hello!", 6},
        {"hello", 3, 0, false, 0, {-kShiftHome, -'>'}, ">lo", 1},   // Shift+Home selects to the start
        {"hello", 2, 0, false, 0, {-kShiftEnd, -'!'}, "he!", 3},    // Shift+End to the end
        {"ab", 2, 0, false, 0, {win::VK_RETURN}, "ab", 2},          // single line: Enter adds nothing
        {"ab", 2, 0, true, 0, {win::VK_RETURN, -'c'}, "ab\r\nc", 5},
        // A line break is one character: Backspace and Delete take it whole, the caret steps over it.
        {"ab", 2, 0, true, 0, {win::VK_RETURN, win::VK_BACK, -'c'}, "abc", 3},
        {"a\r\nb", 3, 0, true, 0, {win::VK_BACK}, "ab", 1},
        {"a\r\nb", 1, 0, true, 0, {win::VK_DELETE}, "ab", 1},
        {"a\r\nb", 3, 0, true, 0, {win::VK_LEFT, -'x'}, "ax\r\nb", 2},
        {"a\r\nb", 1, 0, true, 0, {win::VK_RIGHT, -'x'}, "a\r\nxb", 4},
        {"a\r\n\r\n", 6, 0, true, 0, {win::VK_BACK, win::VK_BACK, -'x'}, "ax", 2},
        {"a\nb", 2, 0, true, 0, {win::VK_BACK}, "ab", 1},          // a lone LF is one character too
        {"1", 1, 0, false, 2, {-'2', -'3'}, "12", 2},              // MaxLength refuses the third
        {"12", 0, 2, false, 2, {-'9'}, "9", 1},                    // but a replaced selection makes room
    };
    for (const auto& c : cases) {
        box->Text(c.start);
        box->MultiLine(c.multiLine);
        box->MaxLength(c.maxLength);
        box->SelStart(c.selStart);
        box->SelLength(c.selLength);
        for (int k : c.keys) {
            if (k == -kShiftHome || k == -kShiftEnd)
                box->UserKey(k == -kShiftHome ? win::VK_HOME : win::VK_END, 1);
            else if (k < 0)
                box->UserType(std::string(1, static_cast<char>(-k)));
            else
                box->UserKey(k);
        }
        EXPECT_EQ(box->Text(), c.text) << c.start;
        EXPECT_EQ(box->SelStart(), c.caret) << c.start;
    }
}

TEST_F(TextFixture, ChangeIsRaisedOnlyWhenTheTextChanges) {
    box->Text("abc");
    box->Text("abc");
    EXPECT_EQ(changeCount, 1);
    box->SelStart(3);
    box->UserKey(win::VK_DELETE);  // nothing after the caret
    EXPECT_EQ(changeCount, 1);
    box->SelText("d");
    EXPECT_EQ(box->Text(), "abcd");
    EXPECT_EQ(changeCount, 2);
    EXPECT_TRUE(box->DataChanged());
}

TEST_F(TextFixture, LockedBoxesRefuseEditsButNotCode) {
    box->Locked(true);
    box->Text("fixed");
    box->SelStart(5);
    box->UserType("x");
    box->UserKey(win::VK_BACK);
    EXPECT_EQ(box->Text(), "fixed");
    EXPECT_NE(box->Render().find("locked"), std::string::npos);
}

TEST_F(TextFixture, KeyPressByReferenceCanDropOrReplaceACharacter) {
    auto onlyDigits = box->KeyPress.Connect([](int& ascii) {
        if (ascii == 'x') ascii = 0;
        if (ascii == 'o') ascii = '0';
    });
    box->UserType("1x2o");
    EXPECT_EQ(box->Text(), "120");
}

TEST_F(TextFixture, KeyDownSeesTheShiftMaskAndCanStopTheKey) {
    std::vector<std::pair<int, int>> seen;
    auto watch = box->KeyDown.Connect([&](int& code, int& shift) {
        seen.emplace_back(code, shift);
        if (code == win::VK_DELETE) code = 0;
    });
    box->Text("abc");
    box->UserKey('C', win::vbCtrlMask | win::vbShiftMask);
    box->UserKey(win::VK_DELETE);
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{'C', 3}, {win::VK_DELETE, 0}}));
}

TEST_F(TextFixture, KeyPreviewLetsTheFormSeeKeysFirst) {
    std::vector<std::string> trail;
    auto formKey = form->KeyDown.Connect([&](int& code, int&) {
        trail.push_back("form " + std::to_string(code));
        if (code == win::VK_F1) code = 0;
    });
    auto boxKey = box->KeyDown.Connect([&](int& code, int&) { trail.push_back("box " + std::to_string(code)); });
    box->UserKey(win::VK_F2);
    form->KeyPreview(true);
    box->UserKey(win::VK_F2);
    box->UserKey(win::VK_F1);
    EXPECT_EQ(trail, (std::vector<std::string>{"box 113", "form 113", "box 113", "form 112"}));
}

TEST_F(TextFixture, SelectionPropertiesAreClampedAndChecked) {
    box->Text("abcdef");
    box->SelStart(10);
    EXPECT_EQ(box->SelStart(), 6);
    box->SelStart(2);
    box->SelLength(10);
    EXPECT_EQ(box->SelLength(), 4);
    EXPECT_EQ(box->SelText(), "cdef");
    EXPECT_EQ(ErrOf([&] { box->SelStart(-1); }), 380);
    EXPECT_EQ(ErrOf([&] { box->MaxLength(-1); }), 380);
}

// A multi-line box keeps Enter and Ctrl+Enter as line breaks even on a form with a default button:
// notes typed over several lines must not be cut off by the button.  A single-line box hands both
// to the default button, and with no (enabled) default button they do nothing there.
TEST_F(TextFixture, EnterBreaksTheLineInAMultiLineBoxAndPressesTheDefaultButtonElsewhere) {
    auto ok = form->Add<CommandButton>("cmdOK");
    int clicks = 0;
    auto c = ok->Click.Connect([&] { ++clicks; });
    struct Case {
        bool multiLine;
        int shift;
        bool defaultButton, enabled;
        const char* text;
        int clicks;
    };
    const Case cases[] = {
        {true, 0, true, true, "a\r\nb", 0},
        {true, win::vbCtrlMask, true, true, "a\r\nb", 0},
        {true, win::vbCtrlMask, false, true, "a\r\nb", 0},
        {false, 0, true, true, "ab", 1},
        {false, win::vbCtrlMask, true, true, "ab", 1},
        {false, 0, true, false, "ab", 0},
        {false, win::vbCtrlMask, false, true, "ab", 0},
    };
    for (const auto& k : cases) {
        clicks = 0;
        box->MultiLine(k.multiLine);
        ok->Default(k.defaultButton);
        ok->Enabled(k.enabled);
        box->Text("a");
        box->SelStart(1);
        box->UserKey(win::VK_RETURN, k.shift);
        box->UserType("b");
        const std::string what = std::string(k.multiLine ? "multi-line" : "single-line") +
                                 (k.shift ? " Ctrl+Enter" : " Enter") + (k.defaultButton ? " default" : "") +
                                 (k.enabled ? "" : " disabled");
        EXPECT_EQ(box->Text(), k.text) << what;
        EXPECT_EQ(clicks, k.clicks) << what;
    }
}

// A key pressed in a window that another key combination opened (Ctrl+F12 opens a dialog, whose
// box then gets Enter) comes after the user let go of that combination: its shift keys are not
// held any more.  Held, Enter typed a second line break and Home selected.
TEST_F(TextFixture, AKeyPressedWhileAnotherCombinationOpensAWindowHasOnlyItsOwnShiftKeys) {
    auto opener = form->Add<TextBox>("txtOpener");
    struct Case {
        int outerShift;
        std::vector<int> keys;  // pressed in the box from the opener's key handler; < 0 typed
        const char* text;
    };
    const Case cases[] = {
        {win::vbCtrlMask, {win::VK_RETURN, -'b'}, "a\r\nb"},
        {win::vbCtrlMask | win::vbShiftMask, {win::VK_RETURN, -'b'}, "a\r\nb"},
        {win::vbShiftMask, {win::VK_HOME, -'b'}, "ba"},
    };
    for (const auto& c : cases) {
        box->MultiLine(true);
        box->Text("a");
        box->SelStart(1);
        auto opens = opener->KeyDown.Connect([&](int& code, int&) {
            if (code != win::VK_F12) return;
            box->SetFocus();
            for (int k : c.keys) {
                if (k < 0)
                    box->UserType(std::string(1, static_cast<char>(-k)));
                else
                    box->UserKey(k);
            }
        });
        opener->UserKey(win::VK_F12, c.outerShift);
        EXPECT_EQ(box->Text(), c.text) << c.outerShift;
    }
}
