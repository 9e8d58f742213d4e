#pragma once
// The dialog that asks for the parameters of "insert error handlers and line numbers": the scope,
// whether to insert handlers, numbers or both, the handler's label and template, and the base and
// step of the numbering.  Begin stays disabled while the ticked parts hold something that would make
// code which does not compile; the status bar says why.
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
class StatusBar;
class TextBox;
}  // namespace forms

namespace scrivener {

class CtlEHInsert;

class FEHInsert : public forms::Form {
public:
    FEHInsert();
    ~FEHInsert() override;

    // Shows the dialog modally.  True when the user pressed Begin; only then are the outputs set
    // (the label, code and buffer only when handlers are ticked, base and step only when numbers are).
    bool GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                               std::string& EHCode, std::string& LNBase, std::string& LNStep,
                               short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer);

    // Enables Begin exactly when what is ticked can be inserted, and shows what holds it back.
    void ValidateInput();

    // Why Begin is disabled; "" when it is enabled.
    static std::string WhatBlocks(bool insertEH, bool insertLN, const std::string& label, const std::string& code,
                                  const std::string& base, const std::string& step);

private:
    void Form_Load();
    void Form_Resize();
    void DBPanel2_Resize();
    void chkEH_Click();
    void chkLN_Click();
    void cmdStart_Click();
    void cmdCancel_Click();

    std::shared_ptr<shared::DBPanel> DBPanel1_, DBPanel2_, DBPanel3_;
    std::shared_ptr<forms::Label> lblScope_;
    dialogs::ScopeOptions optScope_;
    std::shared_ptr<forms::CheckBox> chkEH_;
    std::shared_ptr<CtlEHInsert> oEHInsert_;
    std::shared_ptr<forms::CheckBox> chkLN_;
    std::shared_ptr<forms::Label> lblEHBase_, lblEHStep_;
    std::shared_ptr<forms::TextBox> txtEHBase_, txtEHStep_;
    std::shared_ptr<forms::Frame> Frame1_;
    std::shared_ptr<forms::CommandButton> cmdStart_, cmdCancel_, Command1_;
    std::shared_ptr<forms::StatusBar> StatusBar1_;
    std::shared_ptr<forms::CommonDialog> CommonDialog1_;
    bool started_ = false;
    std::vector<vb::Connection> events_;
};

}  // namespace scrivener
