#pragma once
// The import tool's one main window: the source (the old settings, or the folder of another code
// database), the target folder, and "&Start Importing", which runs the import and ends with
// "Finished importing".  The program ends when the window closes.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Event.h"

namespace carryover {

class ErrorReportBox;

class FImport : public forms::Form {
public:
    FImport();
    ~FImport() override;

    void Form_Load();
    void optSource_Click(int Index);
    void txtPathS_Change();
    void txtPath_Change();
    void cmdChangeS_Click();
    void cmdChange_Click();
    void cmdStart_Click();
    void cmdCancel_Click();

    bool fSourceValid() const { return fSourceValid_; }
    bool fTargetValid() const { return fTargetValid_; }
    // An import was stopped by the program's end, and standard error has said what it stored.
    bool ImportEnded() const { return importEnded_; }

    std::shared_ptr<forms::Frame> Frame1;
    std::shared_ptr<forms::OptionButton> optSource0;
    std::shared_ptr<forms::OptionButton> optSource1;
    std::shared_ptr<forms::Label> lblSource;
    std::shared_ptr<forms::TextBox> txtPathS;
    std::shared_ptr<forms::Label> txtFoundS;
    std::shared_ptr<forms::CommandButton> cmdChangeS;
    std::shared_ptr<forms::Frame> Frame2;
    std::shared_ptr<forms::Label> Label4;
    std::shared_ptr<forms::Label> Label2;
    std::shared_ptr<forms::TextBox> txtPath;
    std::shared_ptr<forms::Label> txtFound;
    std::shared_ptr<forms::CommandButton> cmdChange;
    std::shared_ptr<forms::CommandButton> cmdStart;
    std::shared_ptr<forms::CommandButton> cmdCancel;

private:
    void SetFromOptState();
    // One folder box's check: its status line and whether it holds a code database.
    bool CheckFolder(forms::TextBox& box, forms::Label& status, long line, ErrorReportBox& e);

    bool fSourceValid_ = false;
    bool fTargetValid_ = false;
    bool importEnded_ = false;
    std::vector<vb::Connection> events_;
};

}  // namespace carryover
