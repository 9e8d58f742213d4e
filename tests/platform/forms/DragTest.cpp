#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

using namespace forms;

namespace {
// A bar (picBar) between two panes, as a splitter lays them out; every mouse event is recorded
// with the control it reached.
class DragForm : public Form {
public:
    DragForm() : Form("FDrag") {
        txtLeft = Add<TextBox>("txtLeft");
        txtLeft->Move(0, 0, 1500, 3000);
        picBar = Add<PictureBox>("picBar");
        picBar->Move(1500, 0, 60, 3000);
        txtRight = Add<TextBox>("txtRight");
        txtRight->Move(1560, 0, 3000, 3000);
        for (Control* c : {static_cast<Control*>(txtLeft.get()), static_cast<Control*>(picBar.get()),
                           static_cast<Control*>(txtRight.get())}) {
            const std::string n = c->Name();
            c_.push_back(c->MouseDown.Connect([this, n](int b, int, float x, float y) { Note(n + " down", b, x, y); }));
            c_.push_back(c->MouseMove.Connect([this, n](int b, int, float x, float y) { Note(n + " move", b, x, y); }));
            c_.push_back(c->MouseUp.Connect([this, n](int b, int, float x, float y) { Note(n + " up", b, x, y); }));
        }
        forms::Load(*this);
        Show();
    }
    void Note(const std::string& what, int button, float x, float y) {
        trail.push_back(what + " " + std::to_string(button) + " " + std::to_string(static_cast<long>(x)) + "," +
                        std::to_string(static_cast<long>(y)));
    }
    std::shared_ptr<TextBox> txtLeft, txtRight;
    std::shared_ptr<PictureBox> picBar;
    std::vector<std::string> trail;

private:
    std::vector<vb::Connection> c_;
};
}  // namespace

TEST_F(FormsTest, ADragStaysWithTheControlItBeganOn) {
    DragForm f;
    f.picBar->UserMouseDown(30, 1500);
    EXPECT_EQ(desk().Capture(), f.picBar->hWnd());
    // Over the right pane, then over the left one and beyond the form's edge: still the bar's
    // moves, at the same screen place measured from the bar.
    f.txtRight->UserMouseMove(600, 1500, win::vbLeftButton);
    f.txtLeft->UserMouseMove(300, 150, win::vbLeftButton);
    f.txtLeft->UserMouseMove(-450, 150, win::vbLeftButton);
    f.txtLeft->UserMouseUp(300, 150);
    EXPECT_EQ(desk().Capture(), 0);
    // Released: the pointer belongs to whatever it is over again.
    f.txtLeft->UserMouseMove(300, 150);
    EXPECT_EQ(f.trail, (std::vector<std::string>{"picBar down 1 30,1500", "picBar move 1 660,1500",
                                                 "picBar move 1 -1200,150", "picBar move 1 -1950,150",
                                                 "picBar up 1 -1200,150", "txtLeft move 0 300,150"}));
}

TEST_F(FormsTest, AClickCapturesOnlyWhileTheButtonIsDown) {
    DragForm f;
    int clicks = 0;
    auto c = f.picBar->Click.Connect([&] { ++clicks; });
    f.picBar->UserClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(desk().Capture(), 0);
    f.txtRight->UserMouseMove(15, 15);
    EXPECT_EQ(f.trail.back(), "txtRight move 0 15,15");

    // A press that opens a modal form gives the mouse up: the dialog's own controls get its clicks.
    Form dialog("FDialog");
    auto txt = dialog.Add<TextBox>("txtInDialog");
    int dialogDowns = 0;
    auto d = txt->MouseDown.Connect([&](int, int, float, float) { ++dialogDowns; });
    auto m = f.picBar->MouseDown.Connect([&](int, int, float, float) { dialog.Show(vbModal); });
    script_.OnModal([&](Form&) {
        txt->UserClick();
        dialog.Hide();
    });
    f.picBar->UserMouseDown(30, 30);
    EXPECT_EQ(dialogDowns, 1);
}
