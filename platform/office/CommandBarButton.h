#pragma once
// A button: a command-bar control with a face (a built-in face number or a picture pasted from the
// clipboard), a pressed state and the shortcut text shown beside it.  The shortcut text is display
// text only; it binds no key.
#include <string>

#include "platform/office/CommandBarControl.h"
#include "platform/win/Picture.h"

namespace office {

class CommandBarButton : public CommandBarControl {
  public:
    // The face number; 0 when the button shows a pasted picture or no face.  Setting a number
    // replaces a pasted picture; a negative number raises error 5.
    long FaceId() const;
    void FaceId(long faceId);
    // Takes the picture on the desktop clipboard as the face; kErrMethodFailed when the clipboard
    // holds no picture.
    void PasteFace();
    // The pasted picture; Nothing when the face is a face number or there is none.
    win::PicturePtr Picture() const;

    // msoButtonUp, msoButtonDown or msoButtonMixed; anything else raises error 5.
    long State() const;
    void State(long state);

    std::string ShortcutText() const;
    void ShortcutText(const std::string& text);

  private:
    friend class CommandBarControls;
    CommandBarButton(long id, BuiltInCommandPtr command, std::string parameter, bool temporary);

    long faceId_ = 0;
    win::PicturePtr picture_;
    long state_ = 0;
    std::string shortcut_;
};

}  // namespace office
