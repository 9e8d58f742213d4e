#pragma once
// The error-handler editor inside the insert dialog: the label the handler jumps to and the code
// template written below it.  Both come from the settings when the control is created; the dialog
// saves them.  In the code box Ctrl+Shift+C copies the selection into the dialog's copy of the QUORV
// copy-and-paste buffer and Ctrl+Shift+V pastes that copy.
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/vb/Event.h"

namespace forms {
class Label;
class Line;
class Shape;
class TextBox;
}  // namespace forms

namespace scrivener {

// The caption of the dialog that holds this control, by which the user knows its message boxes.
inline constexpr const char* kEHInsertCaption = "Insert error handlers/line numbers";

class CtlEHInsert : public forms::UserControl {
public:
    CtlEHInsert();
    ~CtlEHInsert() override;

    std::string EHLabel() const;
    std::string EHCode() const;
    void SetState(bool fEnabled);
    // Raises IsValid for the texts the boxes hold now.
    void EvaluateValidity();
    const std::string& BufferText() const { return bufferText_; }
    void BufferText(const std::string& value) { bufferText_ = value; }

    // Raised on every change of either box: true when both hold at least one character.
    vb::Event<bool> IsValid;

    // The template the code box holds when no other was ever saved.
    static const std::string& DefaultTemplate();

    std::shared_ptr<forms::TextBox> txtEHLabel() const { return txtEHLabel_; }
    std::shared_ptr<forms::TextBox> txtEHCode() const { return txtEHCode_; }

private:
    void UserControl_Initialize();
    void UserControl_Resize();
    void txtEHLabel_Change();
    void txtEHCode_Change();
    void txtEHCode_KeyDown(int& KeyCode, int& Shift);

    std::shared_ptr<forms::Label> lblEHLabel_;
    std::shared_ptr<forms::Shape> shpEHLabel_;
    std::shared_ptr<forms::TextBox> txtEHLabel_;
    std::shared_ptr<forms::Line> linDivider_;
    std::shared_ptr<forms::Label> lblEHCode_;
    std::shared_ptr<forms::TextBox> txtEHCode_;
    std::string bufferText_;
    bool labelPresent_ = false;
    bool codePresent_ = false;
    vb::Connection events_[7];
};

}  // namespace scrivener
