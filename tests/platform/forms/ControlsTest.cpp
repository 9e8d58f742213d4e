/*
 * Drives form controls with simulated user input such as clicks, keys and typed text, then checks
 * the events raised, the resulting state, the error numbers raised and each control's text Render.
 * Controls are created through Form::Add, optionally with an index that makes them part of a
 * control array and with a container such as a Frame or PictureBox. Focus, typing and timers act
 * only once the form is shown or loaded, so each test calls Show or Load before any user input.
 * The FormsTest fixture supplies ErrOf, the desktop clock and Load/Unload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/MarkupLabel.h"
#include "platform/forms/Line.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UpDown.h"

using namespace forms;

// Three controls named "optScope" with indexes 0 to 2 form one array and one group; the button
// inside Frame1 belongs to another group, so switching optScope buttons never clears it.
TEST_F(FormsTest, OptionButtonArraysActAsOneGroupPerContainer) {
    Form f("FScope");
    std::vector<std::shared_ptr<OptionButton>> opt;
    std::vector<int> clicked;
    std::vector<vb::Connection> c;
    for (int i = 0; i < 3; ++i) {
        opt.push_back(f.Add<OptionButton>("optScope", i));
        // The index is captured by value so each handler records its own button, and each
        // connection is kept in c so the handlers stay attached.
        c.push_back(opt[static_cast<std::size_t>(i)]->Click.Connect([&, i] { clicked.push_back(i); }));
    }
    auto frame = f.Add<Frame>("Frame1");
    auto other = f.Add<OptionButton>("optWhere", 0, frame.get());
    other->Value(true);
    f.Show();
    // Setting Value from code raises Click, which gives the first 0 in clicked; the user's click
    // on opt[2] then switches opt[0] off.
    opt[0]->Value(true);
    opt[2]->UserClick();
    opt[2]->UserClick();  // already on: no Click
    EXPECT_EQ(clicked, (std::vector<int>{0, 2}));
    EXPECT_FALSE(opt[0]->Value());
    EXPECT_TRUE(opt[2]->Value());
    EXPECT_TRUE(other->Value());  // another container, another group
    EXPECT_EQ(f.Get<OptionButton>("optScope", 1)->Index(), 1);
    // Index 3 is past the end of the array and raises 340, and adding a second element at index 1
    // raises 360.
    EXPECT_EQ(ErrOf([&] { f.Item("optScope", 3); }), 340);
    EXPECT_EQ(ErrOf([&] { f.Add<OptionButton>("optScope", 1); }), 360);
}

TEST_F(FormsTest, CheckBoxClickTogglesAndCodeChangesRaiseClick) {
    Form f("F");
    auto chk = f.Add<CheckBox>("chkEH");
    chk->Caption("Insert &error handlers");
    int clicks = 0;
    auto c = chk->Click.Connect([&] { ++clicks; });
    f.Show();
    // A click and Space each toggle the box, and a Value set from code raises Click only when it
    // changes, so the repeated vbGrayed adds nothing and the count is 3; Grayed renders as "[-]".
    chk->UserClick();
    EXPECT_EQ(chk->Value(), vbChecked);
    chk->UserKey(win::VK_SPACE);
    EXPECT_EQ(chk->Value(), vbUnchecked);
    chk->Value(vbGrayed);
    chk->Value(vbGrayed);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(chk->Render(), "chkEH CheckBox: [-] \"Insert &error handlers\" focused\n");
    chk->Enabled(false);
    chk->UserClick();  // a disabled box cannot be clicked
    EXPECT_EQ(clicks, 3);
    // Only the three check states are accepted; 3 raises 380.
    EXPECT_EQ(ErrOf([&] { chk->Value(3); }), 380);
}

// Tab stops follow the order of Add, skipping the label, the hidden box, the disabled button, the
// button with TabStop false and the frame itself, while txtBase inside the frame is a stop. Tab
// wraps from txtNote back to txtName.
TEST_F(FormsTest, TabMovesThroughFocusableControlsInTabOrder) {
    Form f("F");
    auto lbl = f.Add<Label>("lblName");
    auto name = f.Add<TextBox>("txtName");
    auto frame = f.Add<Frame>("fraLines");
    auto base = f.Add<TextBox>("txtBase", -1, frame.get());
    auto hidden = f.Add<TextBox>("txtHidden");
    hidden->Visible(false);
    auto disabled = f.Add<CommandButton>("cmdOff");
    disabled->Enabled(false);
    auto note = f.Add<TextBox>("txtNote");
    auto noStop = f.Add<CommandButton>("cmdNoStop");
    noStop->TabStop(false);
    f.Show();
    EXPECT_TRUE(name->HasFocus());  // the label cannot take the focus
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        // The key goes to whichever control is active at that moment, reached through the host of
        // txtName.
        name->Host()->ActiveControl()->UserKey(win::VK_TAB);
        order.push_back(f.ActiveControl()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"txtBase", "txtNote", "txtName", "txtBase"}));
    base->UserKey(win::VK_TAB, win::vbShiftMask);
    EXPECT_EQ(f.ActiveControl()->Name(), "txtName");
    // Once the frame is hidden, txtBase drops out of the order, and its SetFocus raises 5, as it
    // does for the label.
    frame->Visible(false);  // its contents go with it
    name->UserKey(win::VK_TAB);
    EXPECT_EQ(f.ActiveControl()->Name(), "txtNote");
    EXPECT_EQ(ErrOf([&] { base->SetFocus(); }), 5);
    EXPECT_EQ(ErrOf([&] { lbl->SetFocus(); }), 5);

    // The first character typed where Tab moved the focus arrives.
    win::Desktop::Instance().TypeText("ab");
    // TypeText reaches the active control, which is txtNote after the last Tab.
    EXPECT_EQ(note->Text(), "ab");
}

TEST_F(FormsTest, FocusEventsFollowTheFocus) {
    Form f("F");
    auto a = f.Add<TextBox>("a");
    auto b = f.Add<TextBox>("b");
    std::vector<std::string> trail;
    auto c1 = a->GotFocus.Connect([&] { trail.push_back("a got"); });
    auto c2 = a->LostFocus.Connect([&] { trail.push_back("a lost"); });
    auto c3 = b->GotFocus.Connect([&] { trail.push_back("b got"); });
    f.Show();
    // Showing the form focuses a, so "a got" comes first; the click then moves the focus, with a's
    // LostFocus raised before b's GotFocus.
    b->UserClick();
    EXPECT_EQ(trail, (std::vector<std::string>{"a got", "a lost", "b got"}));
}

TEST_F(FormsTest, TimerControlRunsOnlyWhileItsFormIsLoaded) {
    auto f = std::make_unique<Form>("F");
    auto tmr = f->Add<Timer>("tmrMain");
    tmr->Interval(250);
    int ticks = 0;
    auto c = tmr->Tick.Connect([&] { ++ticks; });
    // The 250 ms interval gives four ticks per 1000 ms, but only while the form is loaded.
    desk().AdvanceTime(1000);
    EXPECT_EQ(ticks, 0);  // not loaded
    Load(*f);
    desk().AdvanceTime(1000);
    EXPECT_EQ(ticks, 4);
    tmr->Enabled(false);
    desk().AdvanceTime(500);
    // Enabling again restarts the interval, so 249 ms gives no tick and the next millisecond gives
    // the fifth.
    tmr->Enabled(true);
    desk().AdvanceTime(249);
    EXPECT_EQ(ticks, 4);
    desk().AdvanceTime(1);
    EXPECT_EQ(ticks, 5);
    Unload(*f);
    desk().AdvanceTime(1000);
    EXPECT_EQ(ticks, 5);
    f.reset();
    // Time advances after the form is destroyed, with no expectation attached.
    desk().AdvanceTime(1000);
}

TEST_F(FormsTest, ProgressBarKeepsItsValueInRange) {
    ProgressBar bar;
    bar.Max(50);
    bar.Value(49.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 49.5f);
    // Values above Max are refused with 380, and so is -1.
    EXPECT_EQ(ErrOf([&] { bar.Value(51); }), 380);
    EXPECT_EQ(ErrOf([&] { bar.Value(-1); }), 380);
    bar.Max(10);
    // Lowering Max below the current Value pulls the Value down, from 49.5 to 10.
    EXPECT_FLOAT_EQ(bar.Value(), 10);
}

TEST_F(FormsTest, UpDownStepsItsBuddyWithinItsRange) {
    Form f("F");
    auto txt = f.Add<TextBox>("txtID");
    auto ud = f.Add<UpDown>("udID");
    ud->BuddyControl(txt);
    ud->Min(0);
    ud->Max(2);
    f.Show();
    int changes = 0;
    auto c = ud->Change.Connect([&] { ++changes; });
    struct Step {
        bool up;
        const char* text;
    };
    // The box shows "1" then "2", the third step up is held at Max 2 and raises no Change, and the
    // step down gives "1", so four steps raise three Changes.
    for (const Step s : {Step{true, "1"}, Step{true, "2"}, Step{true, "2"}, Step{false, "1"}}) {
        s.up ? ud->UserUp() : ud->UserDown();
        EXPECT_EQ(txt->Text(), s.text);
    }
    EXPECT_EQ(changes, 3);
    // The next step starts from the buddy's current text, not from the last value the UpDown set.
    txt->Text("0");  // typed by the user: the next step starts there
    ud->UserUp();
    EXPECT_EQ(txt->Text(), "1");
    ud->Enabled(false);
    ud->UserUp();
    EXPECT_EQ(txt->Text(), "1");
    EXPECT_EQ(ErrOf([&] { ud->Value(3); }), 380);
}

TEST_F(FormsTest, ComboBoxChoosingSetsTextAndRaisesClick) {
    Form f("F");
    auto cmb = f.Add<ComboBox>("cmbColor");
    cmb->Style(vbComboDropdownList);
    const std::vector<std::pair<const char*, long>> colors = {{"Black", 0}, {"Blue", 8388608}, {"Green", 32768}};
    for (const auto& [name, value] : colors) {
        cmb->AddItem(name);
        // NewIndex is the index of the item just added, so each colour number is attached to its
        // own item.
        cmb->ItemData(cmb->NewIndex(), value);
    }
    f.Show();
    int clicks = 0;
    auto c = cmb->Click.Connect([&] { ++clicks; });
    cmb->UserChoose(1);
    EXPECT_EQ(cmb->Text(), "Blue");
    EXPECT_EQ(cmb->ItemData(cmb->ListIndex()), 8388608);
    cmb->Text("Green");
    EXPECT_EQ(cmb->ListIndex(), 2);
    // In dropdown-list style only listed text is accepted, and anything else raises 383.
    // UserChoose, setting Text to "Green" and the Up key each raise Click, which makes 3.
    EXPECT_EQ(ErrOf([&] { cmb->Text("Purple"); }), 383);
    cmb->UserKey(win::VK_UP);
    EXPECT_EQ(cmb->Text(), "Blue");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(cmb->Render(), "cmbColor ComboBox: \"Blue\" [Black|Blue|Green] focused\n");
}

TEST_F(FormsTest, CheckBoxListBoxTogglesChecksWithClicksAndSpace) {
    Form f("F");
    auto lst = f.Add<ListBox>("lstItems");
    lst->Style(vbListBoxCheckbox);
    lst->Move(0, 0, 2000, 1000);
    for (const char* s : {"one", "two", "three"}) lst->AddItem(s);
    f.Show();
    std::vector<std::string> trail;
    auto c1 = lst->ItemCheck.Connect([&](int i) { trail.push_back("check " + std::to_string(i)); });
    auto c2 = lst->Click.Connect([&] { trail.push_back("click"); });
    // The point lies 50 below the top of the second row, taken as 195 from the top, so it lands on
    // "two".
    lst->UserClickAt(100, 195 + 50);  // "two"
    lst->UserKey(win::VK_SPACE);
    lst->UserKey(win::VK_DOWN);
    lst->UserKey(win::VK_SPACE);
    // A click on an item toggles its check and raises ItemCheck then Click; Space toggles it back,
    // Down moves to "three" with only a Click, and Space checks "three".
    EXPECT_EQ(trail, (std::vector<std::string>{"check 1", "click", "check 1", "click", "click", "check 2", "click"}));
    EXPECT_FALSE(lst->Selected(1));
    EXPECT_TRUE(lst->Selected(2));
    EXPECT_EQ(lst->Render(),
              "lstItems ListBox focused\n"
              "    [ ] one\n"
              "    [ ] two\n"
              "  > [x] three\n");
    // Reading List past the end gives empty text, while Selected past the end raises 380.
    EXPECT_EQ(lst->List(7), "");
    EXPECT_EQ(ErrOf([&] { lst->Selected(7); }), 380);
}

TEST_F(FormsTest, StatusBarShowsSimpleTextOrPanels) {
    StatusBar sb;
    sb.SimpleText("Ready.");
    EXPECT_EQ(sb.Render(), "StatusBar: \"Ready.\"\n");
    sb.AddPanel(0, "p1", "Line 1");
    sb.AddPanel(0, "p2", "Col 4");
    // Index 0 appends, so p2 becomes panel 2. Switching the Style to sbrSimple shows the simple
    // text again, and panel 3 raises 35601.
    EXPECT_EQ(sb.Panels("p2")->Index(), 2);
    EXPECT_EQ(sb.Render(), "StatusBar: \"Line 1\" | \"Col 4\"\n");
    sb.Style(sbrSimple);
    EXPECT_EQ(sb.Render(), "StatusBar: \"Ready.\"\n");
    EXPECT_EQ(ErrOf([&] { sb.Panels(3); }), 35601);
}

TEST_F(FormsTest, MarkupLabelCutsTheCaptionIntoStyledRuns) {
    MarkupLabel lbl;
    lbl.Caption("<b>Enter</b> or <bold>Double-Click</bold> = Select<br><i>Esc</i> = Cancel <x>");
    // <b>, <bold> and <i> mark runs and <br> becomes CRLF, while the unknown <x> stays as text.
    // Six runs result: "Enter", " or ", "Double-Click", " = Select" with the line break, "Esc",
    // and the rest. Render marks bold with * and italic with /.
    EXPECT_EQ(lbl.PlainText(), "Enter or Double-Click = Select\r\nEsc = Cancel <x>");
    const auto runs = lbl.Runs();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_TRUE(runs[4].italic);
    EXPECT_EQ(lbl.Render(), "MarkupLabel: \"*Enter* or *Double-Click* = Select\\r\\n/Esc/ = Cancel <x>\"\n");
}

TEST_F(FormsTest, GraphicControlsNeverTakeTheFocusAndRenderTheirPlace) {
    Form f("F");
    auto shape = f.Add<Shape>("shpBox");
    auto line = f.Add<Line>("linTop");
    line->X2(4485);
    auto pic = f.Add<PictureBox>("picSplitter");
    pic->Picture(win::LoadPicture("imgRefresh"));
    auto inner = f.Add<Label>("lblInner", -1, pic.get());
    inner->Caption("inside");
    f.Show();
    // Neither the shape nor the line can take the focus, so the picture box, the first focusable
    // control, gets it. The label added with pic as its container gets pic's window as its parent
    // and renders nested under it.
    EXPECT_TRUE(pic->HasFocus());  // a picture box can take the focus, shapes and lines cannot
    EXPECT_EQ(win::GetParent(inner->hWnd()), pic->hWnd());
    EXPECT_EQ(f.Render(),
              "F Form: \"F\"\n"
              "  shpBox Shape\n"
              "  linTop Line: 0,0 - 4485,0\n"
              "  picSplitter PictureBox: picture imgRefresh focused\n"
              "    lblInner Label: \"inside\"\n");
}

TEST_F(FormsTest, ZOrderRestacksWithoutTouchingTabOrder) {
    Form f("F");
    auto a = f.Add<PictureBox>("picA");
    auto b = f.Add<PictureBox>("picB");
    auto c = f.Add<PictureBox>("picC");
    a->ZOrder(0);
    c->ZOrder(1);
    std::vector<std::string> stack;
    for (Control* ctl : f.ZOrderList()) stack.push_back(ctl->Name());
    // ZOrder 0 brings picA to the front and 1 sends picC to the back, so the list runs from back
    // to front; the tab order still begins with picA.
    EXPECT_EQ(stack, (std::vector<std::string>{"picC", "picB", "picA"}));
    EXPECT_EQ(f.TabOrder().front()->Name(), "picA");
    EXPECT_EQ(ErrOf([&] { a->ZOrder(2); }), 380);
    b->MousePointer(win::vbCustom);
    b->MouseIcon(win::LoadPicture("SplitterCursor"));
    EXPECT_EQ(b->MouseIcon()->Name(), "SplitterCursor");
}
