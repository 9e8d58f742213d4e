/*
 * Holds a command bar button's own properties (face number, pasted picture, state and shortcut
 * text), each guarded by CheckAlive. A button for a built-in command starts with that command's
 * face, and one without a command starts with face 0.
 */
#include "platform/office/CommandBarButton.h"

#include <utility>

#include "platform/office/BuiltInCommand.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/win/Desktop.h"

namespace office {

CommandBarButton::CommandBarButton(long id, BuiltInCommandPtr command, std::string parameter, bool temporary)
    : CommandBarControl(msoControlButton, id, command, std::move(parameter), temporary),
      faceId_(command ? command->FaceId() : 0) {}

long CommandBarButton::FaceId() const {
    CheckAlive();
    return faceId_;
}

void CommandBarButton::FaceId(long faceId) {
    CheckAlive();
    if (faceId < 0) throw vb::Error(vb::kErrInvalidCall);
    // A face number and a pasted picture exclude each other. Setting a face drops the picture, and
    // PasteFace sets the face to 0.
    faceId_ = faceId;
    picture_.reset();
}

void CommandBarButton::PasteFace() {
    CheckAlive();
    auto picture = win::Clipboard().GetData();
    // An empty clipboard raises the method-failed error and leaves the current face and picture
    // unchanged.
    if (!picture) throw vb::Error(kErrMethodFailed, "Method 'PasteFace' of object 'CommandBarButton' failed");
    picture_ = std::move(picture);
    faceId_ = 0;
}

win::PicturePtr CommandBarButton::Picture() const {
    CheckAlive();
    return picture_;
}

long CommandBarButton::State() const {
    CheckAlive();
    return state_;
}

void CommandBarButton::State(long state) {
    CheckAlive();
    // Only up, down and mixed are accepted; any other value raises error 5.
    if (state != msoButtonUp && state != msoButtonDown && state != msoButtonMixed)
        throw vb::Error(vb::kErrInvalidCall);
    state_ = state;
}

std::string CommandBarButton::ShortcutText() const {
    CheckAlive();
    return shortcut_;
}

void CommandBarButton::ShortcutText(const std::string& text) {
    CheckAlive();
    shortcut_ = text;
}

}  // namespace office
