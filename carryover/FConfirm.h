#pragma once
// The question asked before the import replaces differing code: the code now in the target above,
// the code that would replace it below, the hot key between them, Yes or No.  Ticking the check
// box and answering Yes stores "NoConfirmation" = "1" (section "Carryover"), after which no import
// asks again; nothing in the program clears it, which the dialog says beside the box.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Event.h"

namespace carryover {

class FConfirm : public forms::Form {
public:
    FConfirm();
    ~FConfirm() override;

    // Shows the dialog modally; true for Yes.  Closing it by its close box answers No.
    bool Confirm(const std::string& InitCode, const std::string& FinalCode, const std::string& TextToShow,
                 bool NoKey = false);

    void cmdChoice_Click(int Index);

    std::shared_ptr<forms::Label> Label1;
    std::shared_ptr<forms::TextBox> txtCodeIni;
    std::shared_ptr<forms::Label> lblKey;
    std::shared_ptr<forms::TextBox> txtCodeFin;
    std::shared_ptr<forms::Line> Line1;
    std::shared_ptr<forms::Line> Line2;
    std::shared_ptr<forms::CheckBox> chkAuto;
    std::shared_ptr<forms::Label> lblNoUndo;
    std::shared_ptr<forms::CommandButton> cmdChoice0;
    std::shared_ptr<forms::CommandButton> cmdChoice1;

private:
    bool answer_ = false;
    std::vector<vb::Connection> events_;
};

}  // namespace carryover
