#pragma once
// The dialog that asks for the parameters of "remove error handlers and line numbers": the scope and
// which of the two to take out.  Begin is always enabled.
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "scrivener/DialogSupport.h"

namespace forms {
class CheckBox;
class CommandButton;
class CommonDialog;
class Frame;
class Label;
}  // namespace forms

namespace scrivener {

class FEHRemove : public forms::Form {
public:
    FEHRemove();
    ~FEHRemove() override;

    // Shows the dialog modally; true (with the outputs set) when the user pressed Begin.
    bool GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                               long iGetLineNumber);

private:
    void Form_Load();
    void cmdStart_Click();

    std::shared_ptr<shared::DBPanel> DBPanel1_, DBPanel2_;
    std::shared_ptr<forms::Label> lblScope_;
    dialogs::ScopeOptions optScope_;
    std::shared_ptr<forms::CheckBox> chkEH_, chkLN_;
    std::shared_ptr<forms::Frame> Frame1_;
    std::shared_ptr<forms::CommandButton> cmdStart_, cmdCancel_, Command1_;
    std::shared_ptr<forms::CommonDialog> CommonDialog1_;
    bool started_ = false;
    std::vector<vb::Connection> events_;
};

}  // namespace scrivener
