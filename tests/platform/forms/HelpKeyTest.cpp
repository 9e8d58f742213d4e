/*
 * Checks which help topic F1 opens from a text box on the form, inside a frame and inside a user
 * control, and that F1 passes through the ordinary key events first. HelpForm builds, loads and
 * shows one such form per case, and the scripted interaction records each help request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UserControl.h"

using namespace forms;

namespace {
// A form with a box on the form, a box in a frame, and a box inside a user control.
struct HelpForm {
    Form form{"FHelp"};
    std::shared_ptr<TextBox> txtTop = form.Add<TextBox>("txtTop");
    std::shared_ptr<Frame> fra = form.Add<Frame>("fra");
    // The third argument places txtInFrame inside the frame rather than on the form.
    std::shared_ptr<TextBox> txtInFrame = form.Add<TextBox>("txtInFrame", -1, fra.get());
    std::shared_ptr<UserControl> ctl = form.Add<UserControl>("ctl");
    std::shared_ptr<TextBox> txtInCtl = ctl->Add<TextBox>("txtInCtl");

    HelpForm() { forms::Load(form); form.Show(); }
};
}  // namespace

TEST_F(FormsTest, F1OpensTheTopicOfTheNearestHelpContext) {
    win::App().HelpFile("C:\\App\\APP.HLP");
    struct Case {
        const char* what;
        long form, frame, box, userControl;
        const char* focus;  // "top", "frame", "ctl"
        long topic;         // 0: no help
    };
    // The expected topic is the first nonzero context ID from the focused box outward: the box,
    // then its frame or user control, then the form; with all of them zero no help call is made.
    const Case cases[] = {
        {"the form's own topic", 31, 0, 0, 0, "top", 31},
        {"a control's topic wins", 31, 0, 60, 0, "top", 60},
        {"the container's topic", 31, 66, 0, 0, "frame", 66},
        {"the box in the frame has its own", 31, 66, 76, 0, "frame", 76},
        {"the user control's topic for its controls", 31, 0, 0, 130, "ctl", 130},
        {"through the user control to the form", 31, 0, 0, 0, "ctl", 31},
        {"no topic anywhere", 0, 0, 0, 0, "top", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpForm f;
        f.form.HelpContextID(c.form);
        f.fra->HelpContextID(c.frame);
        f.ctl->HelpContextID(c.userControl);
        // The focus field picks which of the three boxes gets the context ID and the key.
        TextBox& box = std::string(c.focus) == "top" ? *f.txtTop : std::string(c.focus) == "frame" ? *f.txtInFrame : *f.txtInCtl;
        box.HelpContextID(c.box);
        const std::size_t before = script_.HelpCalls().size();
        box.UserKey(win::VK_F1);
        if (c.topic == 0) {
            EXPECT_EQ(script_.HelpCalls().size(), before);
            continue;
        }
        ASSERT_EQ(script_.HelpCalls().size(), before + 1);
        const HelpRequest& r = script_.HelpCalls().back();
        EXPECT_EQ(r.helpFile, "C:\\App\\APP.HLP");
        EXPECT_EQ(r.helpContext, c.topic);
        EXPECT_EQ(r.helpCommand, 1);  // show the topic of a context number
    }
}

TEST_F(FormsTest, F1IsAKeyLikeAnyOtherForTheEvents) {
    HelpForm f;
    f.form.HelpContextID(31);
    f.form.KeyPreview(true);
    std::vector<std::string> trail;
    bool swallow = false;
    // With KeyPreview on, the form's handler sees the key before the box's, and 112 is VK_F1;
    // setting the code to 0 there stops the box's event and the help call.
    auto a = f.form.KeyDown.Connect([&](int& code, int&) {
        trail.push_back("form " + std::to_string(code));
        if (swallow) code = 0;
    });
    auto b = f.txtTop->KeyDown.Connect([&](int& code, int&) { trail.push_back("box " + std::to_string(code)); });

    f.txtTop->UserKey(win::VK_F1);
    EXPECT_EQ(trail, (std::vector<std::string>{"form 112", "box 112"}));
    EXPECT_EQ(script_.HelpCalls().size(), 1u);

    // A handler that takes the key away takes the help with it.
    swallow = true;
    f.txtTop->UserKey(win::VK_F1);
    EXPECT_EQ(script_.HelpCalls().size(), 1u);
    // The swallowed F1 makes no help call and types nothing into the box.
    EXPECT_EQ(f.txtTop->Text(), "");
}
