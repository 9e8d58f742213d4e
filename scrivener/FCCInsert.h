#pragma once
// The dialog that asks for the parameters of "insert custom code": the scope, the code, whether the
// block gets marker lines and under which number, and where in each procedure it goes.  The code
// and the marker choice come back from the settings on every load.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "scrivener/DialogSupport.h"

namespace forms {
class CheckBox;
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class Line;
class OptionButton;
class Shape;
class StatusBar;
class TextBox;
class UpDown;
}  // namespace forms

namespace scrivener {

class FCCInsert : public forms::Form {
public:
    FCCInsert();
    ~FCCInsert() override;

    // Shows the dialog modally.  True when the user pressed Begin; only then are the outputs set.  A
    // number box whose text does not convert leaves its output as the caller passed it.
    bool GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters, short& WhereToInsert,
                               long& LineToInsert, short& ID, short iLenGetMemberName, long iGetLineNumber,
                               std::string& sCCPBuffer);

    // The code box's text when nothing else was ever saved.
    static const char* const kBuiltInCode;

private:
    void Form_Load();
    void Form_Resize();
    void DBPanel3_Resize();
    void chkNoDelimiters_Click();
    void optWhere_Click();
    void txtCode_Change();
    void txtID_Change();
    void txtLine_Change();
    void UpdateBegin();
    void cmdStart_Click();
    void txtCode_KeyDown(int& KeyCode, int& Shift);

    std::shared_ptr<shared::DBPanel> DBPanel1_, DBPanel2_, DBPanel3_;
    std::shared_ptr<forms::Label> Label2_, Label5_, lblID_, Label4_, Label3_;
    dialogs::ScopeOptions optScope_;
    std::shared_ptr<forms::CheckBox> chkNoDelimiters_;
    std::shared_ptr<forms::Shape> Shape1_, Shape2_;
    std::shared_ptr<forms::TextBox> txtID_, txtLine_, txtCode_;
    std::shared_ptr<forms::UpDown> udID_, udLine_;
    std::array<std::shared_ptr<forms::OptionButton>, 3> optWhere_;
    std::shared_ptr<forms::Line> Line1_;
    std::shared_ptr<forms::Frame> Frame1_;
    std::shared_ptr<forms::CommandButton> cmdStart_, cmdCancel_, Command1_;
    std::shared_ptr<forms::StatusBar> StatusBar1_;
    std::shared_ptr<forms::CommonDialog> CommonDialog1_;
    bool started_ = false;
    bool codePresent_ = true;
    bool numberValid_ = true;
    bool lineValid_ = true;
    std::string buffer_;
    std::vector<vb::Connection> events_;
};

}  // namespace scrivener
