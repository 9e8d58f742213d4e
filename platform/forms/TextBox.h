#pragma once
// A text box.  Typed characters replace the selection (MaxLength and Locked respected);
// Backspace and Delete delete; Enter adds a line break only in a multi-line box.  Every change of
// Text, by code or by typing, raises Change.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class TextBox : public Control {
public:
    TextBox() : Control("TextBox", "ThunderTextBox") {}

    const std::string& Text() const { return text_; }
    void Text(const std::string& v);
    long SelStart() const { return selStart_; }
    void SelStart(long v);
    long SelLength() const { return selLength_; }
    void SelLength(long v);
    std::string SelText() const;
    void SelText(const std::string& v);
    long MaxLength() const { return maxLength_; }
    void MaxLength(long v);
    bool MultiLine() const { return multiLine_; }
    void MultiLine(bool v) { multiLine_ = v; }
    bool Locked() const { return locked_; }
    void Locked(bool v) { locked_ = v; }
    int ScrollBars() const { return scrollBars_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
    void ScrollBars(int v) { scrollBars_ = v; }
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int v) { borderStyle_ = v; }
    bool DataChanged() const { return dataChanged_; }
    void DataChanged(bool v) { dataChanged_ = v; }

    vb::Event<> Change;

    void OnKeyDown(int& keyCode, int shift) override;
    void OnChar(int& keyAscii) override;

protected:
    std::string RenderValue() const override;
    std::string RenderStates() const override;

private:
    void Replace(long start, long length, const std::string& with);

    std::string text_;
    long selStart_ = 0;
    long selLength_ = 0;
    long maxLength_ = 0;
    bool multiLine_ = false;
    bool locked_ = false;
    int borderStyle_ = 1;
    int scrollBars_ = 0;
    bool dataChanged_ = false;
};

}  // namespace forms
