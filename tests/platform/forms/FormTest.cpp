/*
 * Drives a dialog form through modal and modeless shows, unloading, sizing, reparenting, rendering
 * and font inheritance, checking the events it records. Dialog builds its controls and connects
 * every form event to the shared trail in its constructor, so a test reads the event order
 * afterwards. A modal show runs the fixture's scripted interaction, which acts on the form and
 * must hide or unload it before Show(vbModal) returns. The Default and Cancel flags tie Enter and
 * Escape to the Begin and Cancel handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UserControl.h"

using namespace forms;

namespace {
// A dialog as the suite writes them: controls made in the constructor, events recorded.
class Dialog : public Form {
public:
    // Begin only hides, so the form stays loaded and the caller can still read its controls;
    // Cancel unloads, so a modal show ends either way.
    Dialog() : Form("FDialog") {
        Caption("Insert custom code");
        txtName = Add<TextBox>("txtName");
        cmdStart = Add<CommandButton>("cmdStart");
        cmdStart->Caption("&Begin");
        cmdStart->Default(true);
        cmdCancel = Add<CommandButton>("cmdCancel");
        cmdCancel->Caption("&Cancel");
        cmdCancel->Cancel(true);
        c_.push_back(Initialize.Connect([this] { trail.push_back("Initialize"); }));
        c_.push_back(Load.Connect([this] { trail.push_back("Load"); }));
        c_.push_back(Resize.Connect([this] { trail.push_back("Resize"); }));
        c_.push_back(Activate.Connect([this] { trail.push_back("Activate"); }));
        // QueryUnload records its mode and copies cancelQuery into the cancel flag, so setting
        // cancelQuery to nonzero vetoes the close.
        c_.push_back(QueryUnload.Connect([this](int& cancel, int mode) {
            trail.push_back("QueryUnload " + std::to_string(mode));
            cancel = cancelQuery;
        }));
        c_.push_back(Unload.Connect([this](int&) { trail.push_back("Unload"); }));
        c_.push_back(cmdStart->Click.Connect([this] {
            trail.push_back("Begin");
            Hide();
        }));
        c_.push_back(cmdCancel->Click.Connect([this] {
            trail.push_back("Cancel");
            forms::Unload(*this);
        }));
    }
    std::shared_ptr<TextBox> txtName;
    std::shared_ptr<CommandButton> cmdStart, cmdCancel;
    std::vector<std::string> trail;
    int cancelQuery = 0;

private:
    std::vector<vb::Connection> c_;
};
}  // namespace

TEST_F(FormsTest, ModalShowRunsTheScriptAndReturnsWhenTheFormHides) {
    Dialog f;
    // The script is registered for the form named FDialog and runs while the modal show is
    // pending; Enter reaches the default button, whose click hides the form and ends the show.
    script_.OnModal(
        [](Form& form) {
            auto& d = static_cast<Dialog&>(form);
            EXPECT_TRUE(d.txtName->HasFocus());  // the first control in tab order
            d.txtName->UserType("abc");
            d.txtName->UserKey(win::VK_RETURN);  // the default button
        },
        "FDialog");
    f.Show(vbModal);
    EXPECT_EQ(f.trail, (std::vector<std::string>{"Initialize", "Load", "Resize", "Activate", "Begin"}));
    EXPECT_TRUE(f.Loaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.txtName->Text(), "abc");  // the caller reads the controls after the modal show
    EXPECT_EQ(script_.ModalForms(), (std::vector<std::string>{"FDialog"}));
}

TEST_F(FormsTest, EscapeClicksTheCancelButtonAndTheModalShowReturnsOnUnload) {
    Dialog f;
    // Escape clicks the cancel button, which unloads; the QueryUnload mode recorded here is 1,
    // against 0 for the close box below.
    script_.OnModal([](Form& form) { static_cast<Dialog&>(form).txtName->UserKey(win::VK_ESCAPE); });
    f.Show(vbModal);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.trail.back(), "Unload");
    EXPECT_EQ(f.trail[f.trail.size() - 2], "QueryUnload 1");
}

// Each of the three shows leaves the form open: a script that does nothing, no script at all, and
// a script queued for a form named FOther.
TEST_F(FormsTest, AModalFormLeftOpenFailsTheTest) {
    Dialog f;
    script_.OnModal([](Form&) {});
    EXPECT_THROW(f.Show(vbModal), InteractionFailure);
    Dialog g;
    EXPECT_THROW(g.Show(vbModal), InteractionFailure);  // nothing queued at all
    Dialog h;
    script_.OnModal([](Form& form) { form.Hide(); }, "FOther");
    EXPECT_THROW(h.Show(vbModal), InteractionFailure);
}

TEST_F(FormsTest, QueryUnloadCanCancelTheCloseBox) {
    Dialog f;
    // With the veto set, the close box leaves the form loaded; once cleared, Unload succeeds and
    // its child windows are destroyed too.
    f.cancelQuery = 1;
    f.Show();
    f.CloseBox();
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.trail.back(), "QueryUnload 0");
    f.cancelQuery = 0;
    EXPECT_TRUE(forms::Unload(f));
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(win::IsWindow(f.txtName->hWnd()));
}

TEST_F(FormsTest, OuterAndInnerSizesDifferByTheFrame) {
    Dialog f;
    struct Case {
        int border;
        long dx, dy;
    };
    // A 6990 by 5475 outer size leaves 6870 by 5070 inside when sizable, 6900 by 5100 as a fixed
    // dialog, and the whole size with no border.
    for (const Case c : {Case{vbSizable, 120, 405}, Case{vbFixedDialog, 90, 375}, Case{vbBSNone, 0, 0}}) {
        f.BorderStyle(c.border);
        f.Move(0, 0, 6990, 5475);
        EXPECT_EQ(f.Width() - f.ScaleWidth(), c.dx) << c.border;
        EXPECT_EQ(f.Height() - f.ScaleHeight(), c.dy) << c.border;
    }
    f.BorderStyle(vbSizable);
    // ClientSize sets the inner size directly, so the outer size grows by the frame; a negative
    // width raises 380.
    f.ClientSize(5580, 3825);
    EXPECT_EQ(f.ScaleWidth(), 5580);
    EXPECT_EQ(f.ScaleHeight(), 3825);
    EXPECT_EQ(ErrOf([&] { f.Width(-1); }), 380);
}

TEST_F(FormsTest, ResizeFollowsSizeChangesFromCodeAndFromOutside) {
    Dialog f;
    f.Show();
    f.trail.clear();
    // The first Move repeats the size the form already has after Show, so only the second, which
    // changes the width, raises Resize.
    f.Move(0, 0, 4800, 3600);  // same size: nothing
    f.Move(100, 100, 6000, 3600);
    EXPECT_EQ(f.trail, (std::vector<std::string>{"Resize"}));
    // MoveWindow takes pixels and the form reports twips at 15 per pixel, so 500 by 300 becomes
    // 7500 by 4500; this outside change adds one more Resize.
    win::MoveWindow(f.hWnd(), 0, 0, 500, 300, 1);  // a user drags the frame
    EXPECT_EQ(f.Width(), 7500);
    EXPECT_EQ(f.Height(), 4500);
    EXPECT_EQ(f.trail.size(), 2u);
}

TEST_F(FormsTest, FormWindowCanBeReparentedAndFound) {
    Dialog f;
    desk().RegisterClass("DockingView");
    const win::HWND dv = win::CreateWindowExA(0x100, "DockingView", "Tool", 0x86CF0000 & ~win::WS_VISIBLE, 0, 0, 300,
                                              200, 0, 0, 0, 0);
    Load(f);
    EXPECT_EQ(win::FindWindowA("ThunderFormDC", "Insert custom code"), f.hWnd());
    win::SetParent(f.hWnd(), dv);
    win::SetWindowLongA(f.hWnd(), win::GWL_STYLE, win::GetWindowLongA(f.hWnd(), win::GWL_STYLE) | win::WS_CHILD);
    f.Move(0, 0);
    f.Visible(true);
    EXPECT_EQ(win::GetParent(f.hWnd()), dv);
    // Visible(true) shows the form's own window, but it only counts as visible once its parent is
    // shown.
    EXPECT_FALSE(win::IsWindowVisible(f.hWnd()));  // its frame is still hidden
    win::ShowWindow(dv, win::SW_SHOW);
    EXPECT_TRUE(win::IsWindowVisible(f.hWnd()));
}

TEST_F(FormsTest, RenderShowsCaptionAndControlsInTabOrder) {
    Dialog f;
    // TabIndex 0 puts cmdCancel first, so Render lists it first and Show gives it the focus.
    f.cmdCancel->TabIndex(0);
    f.Show();
    EXPECT_EQ(f.Render(),
              "FDialog Form: \"Insert custom code\"\n"
              "  cmdCancel CommandButton: [\"&Cancel\"] focused cancel\n"
              "  txtName TextBox: \"\"\n"
              "  cmdStart CommandButton: [\"&Begin\"] default\n");
}

TEST_F(FormsTest, AFormOutlivingADesktopResetLeavesTheNewDesktopAlone) {
    auto f = std::make_unique<Dialog>();
    f->Show();
    // Destroying the old form after the reset must leave all eight windows made on the new desktop
    // in place.
    win::Desktop::Reset();
    desk().RegisterClass("W");
    std::vector<win::HWND> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(win::CreateWindowExA(0, "W", "", 0, 0, 0, 1, 1, 0, 0, 0, 0));
    f.reset();
    for (win::HWND h : fresh) EXPECT_TRUE(win::IsWindow(h));
}

TEST_F(FormsTest, ControlsStartWithTheirHostsFont) {
    // Each control copies its host's font when added: txtBefore keeps the default set before
    // Tahoma, Label2 gets Tahoma with its own bold copy, and txtCode replaces its font outright.
    Form form("FDialog");
    auto before = form.Add<TextBox>("txtBefore");
    form.Font().Name("Tahoma");
    auto lbl = form.Add<Label>("Label2");
    lbl->Font().Bold(true);
    auto txtCode = form.Add<TextBox>("txtCode");
    StdFont courier;
    courier.Name("Courier New");
    courier.Size(9);
    txtCode->Font(courier);

    EXPECT_EQ(before->Font(), StdFont());  // made before the form's font was set
    EXPECT_EQ(before->Font().Name(), "MS Sans Serif");
    EXPECT_FLOAT_EQ(before->Font().Size(), 8.25f);
    EXPECT_EQ(lbl->Font().Name(), "Tahoma");
    EXPECT_TRUE(lbl->Font().Bold());
    EXPECT_FALSE(form.Font().Bold());  // the label's font is its own copy
    EXPECT_EQ(txtCode->Font().Name(), "Courier New");
    EXPECT_FLOAT_EQ(txtCode->Font().Size(), 9.0f);

    // A user control passes its own font on to what it holds.
    auto ctl = form.Add<UserControl>("ctlEditor");
    // The user control starts with the form's Tahoma; a control added to it after it switched to
    // Arial gets Arial.
    EXPECT_EQ(ctl->Font().Name(), "Tahoma");
    ctl->Font().Name("Arial");
    EXPECT_EQ(ctl->Add<TextBox>("txtLabel")->Font().Name(), "Arial");
}
