/*
 * Checks how a button's face moves between a face number and a pasted clipboard picture, and which
 * State values a button accepts.
 */
#include <gtest/gtest.h>

#include "IdeBarsFixture.h"
#include "platform/win/Picture.h"

using namespace office;

TEST_F(IdeBarsTest, PasteFaceTakesThePictureOnTheClipboardAndFailsWithoutOne) {
    const auto bar = bars_->Add("Tools", msoBarTop, false, true);
    const auto button = AddButton(bar->Controls(), "");
    button->FaceId(478);
    const auto picture = win::LoadPicture("imgSync");
    win::Clipboard().SetData(picture);
    // The pasted picture replaces face 478, so FaceId reads 0 afterwards.
    button->PasteFace();
    EXPECT_EQ(button->Picture(), picture);
    EXPECT_EQ(button->FaceId(), 0);
    win::Clipboard().Clear();

    // No picture (an empty clipboard, or text only): the face stays as it was.
    EXPECT_EQ(vb::TryStep([&] { button->PasteFace(); }), kErrMethodFailed);
    win::Clipboard().SetText("not a picture");
    EXPECT_EQ(vb::TryStep([&] { button->PasteFace(); }), kErrMethodFailed);
    // Both failed pastes left the earlier picture in place.
    EXPECT_EQ(button->Picture(), picture);

    // A face number replaces a pasted picture.
    button->FaceId(926);
    EXPECT_EQ(button->Picture(), nullptr);
    EXPECT_EQ(button->FaceId(), 926);
}

TEST_F(IdeBarsTest, AButtonStateIsUpDownOrMixed) {
    const auto button = AddButton(bars_->Add("Tools", msoBarTop, false, true)->Controls(), "b");
    EXPECT_EQ(button->State(), msoButtonUp);
    for (long state : {msoButtonDown, msoButtonMixed, msoButtonUp}) {
        button->State(state);
        EXPECT_EQ(button->State(), state);
    }
    // Only the three named states are accepted; any other number raises invalid call, and the
    // rejected value is printed with a failure.
    for (long bad : {1L, -2L, 3L})
        EXPECT_EQ(vb::TryStep([&] { button->State(bad); }), vb::kErrInvalidCall) << bad;
}
