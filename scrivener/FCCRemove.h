#pragma once
// The dialog that asks for the parameters of "remove custom code": the scope and the number of the
// blocks to take out.
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "scrivener/DialogSupport.h"

namespace forms {
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class Shape;
class TextBox;
class UpDown;
}  // namespace forms

namespace scrivener {

class FCCRemove : public forms::Form {
public:
    FCCRemove();
    ~FCCRemove() override;

    // Shows the dialog modally; true (with Scope and ID set) when the user pressed Begin.  An ID text
    // that does not convert leaves ID as the caller passed it.
    bool GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber);

private:
    std::shared_ptr<shared::DBPanel> DBPanel1_, DBPanel2_;
    std::shared_ptr<forms::Label> Label1_, Label2_, Label3_;
    dialogs::ScopeOptions optScope_;
    std::shared_ptr<forms::Shape> Shape2_;
    std::shared_ptr<forms::TextBox> txtID_;
    std::shared_ptr<forms::UpDown> udID_;
    std::shared_ptr<forms::Frame> Frame1_;
    std::shared_ptr<forms::CommandButton> cmdStart_, cmdCancel_, Command1_;
    std::shared_ptr<forms::CommonDialog> CommonDialog1_;
    bool started_ = false;
    std::vector<vb::Connection> events_;
};

}  // namespace scrivener
