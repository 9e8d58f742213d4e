#pragma once
// A text box.  Typed characters replace the selection (MaxLength and Locked respected);
// Backspace and Delete delete one character, and Left and Right step over one, a CR LF line break
// being one; Enter and Ctrl+Enter add a line break only in a multi-line box, which takes them
// before the form's default button can; Home and End move the caret to the text's start and end,
// and with Shift select up to there.  Every change of Text, by code or by
// typing, raises Change.
#include <memory>
#include <string>

#include "platform/forms/Control.h"

namespace forms {

class Data;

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
    bool TakesEnter() const override { return multiLine_; }
    bool Locked() const { return locked_; }
    void Locked(bool v) { locked_ = v; }
    int ScrollBars() const { return scrollBars_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
    void ScrollBars(int v) { scrollBars_ = v; }
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int v) { borderStyle_ = v; }
    bool DataChanged() const { return dataChanged_; }
    void DataChanged(bool v) { dataChanged_ = v; }
    // Binds the box to a field of a data control's current record (see Data).
    std::shared_ptr<Data> DataSource() const { return dataSource_.lock(); }
    void DataSource(const std::shared_ptr<Data>& source) { dataSource_ = source; }
    const std::string& DataField() const { return dataField_; }
    void DataField(const std::string& field) { dataField_ = field; }
    // The data control shows a record: Change as for any new text, then DataChanged is clear.
    void ShowData(const std::string& text);

    // A text of several lines (Plain) prints as its lines below the control's line.
    std::string Render(int indent = 0) const override;

    vb::Event<> Change;

    void OnKeyDown(int& keyCode, int shift) override;
    void OnChar(int& keyAscii) override;

protected:
    std::string RenderValue() const override;
    std::string RenderStates() const override;

private:
    void Replace(long start, long length, const std::string& with);
    // The length of the character before / after position `at`: 2 for a CR LF line break.
    long CharBefore(long at) const;
    long CharAfter(long at) const;

    std::string text_;
    long selStart_ = 0;
    long selLength_ = 0;
    long maxLength_ = 0;
    bool multiLine_ = false;
    bool locked_ = false;
    int borderStyle_ = 1;
    int scrollBars_ = 0;
    bool dataChanged_ = false;
    std::weak_ptr<Data> dataSource_;
    std::string dataField_;
};

}  // namespace forms
