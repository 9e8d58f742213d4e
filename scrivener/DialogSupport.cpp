#include "scrivener/DialogSupport.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlHost.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Screen.h"
#include "platform/win/Desktop.h"
#include "scrivener/TextRules.h"

namespace scrivener::dialogs {

void SetUpScope(const ScopeOptions& optScope, short iLenGetMemberName, long iGetLineNumber) {
    if (iLenGetMemberName != 0) return;
    optScope[0]->Enabled(false);
    if (iGetLineNumber != 0) {
        optScope[1]->Value(true);
    } else {
        optScope[1]->Enabled(false);
        optScope[2]->Value(true);
    }
}

short ChosenIndex(const ScopeOptions& options) {
    if (options[0]->Value()) return 1;
    if (options[1]->Value()) return 2;
    return 3;
}

void ShowHelp(forms::CommonDialog& dialog, long context) {
    vb::ResumeNext([&] {
        dialog.HelpFile(win::App().Path() + "\\QRVN30.HLP");
        dialog.HelpContext(context);
        dialog.HelpCommand(forms::cdlHelpContext);
        dialog.ShowHelp();
    });
}

std::string Setting(const std::string& key, const std::string& defaultValue) {
    std::string value = defaultValue;
    vb::ResumeNext([&] { value = registry::GetSetting(kApp, kSection, key, defaultValue); });
    return value;
}

void SaveSetting(const std::string& key, const std::string& value) {
    vb::ResumeNext([&] { registry::SaveSetting(kApp, kSection, key, value); });
}

void ApplyCheckSetting(forms::Control& checkBox, const std::string& stored) {
    auto& box = dynamic_cast<forms::CheckBox&>(checkBox);
    vb::ResumeNext([&] { box.Value(vb::CInt(stored)); });
}

bool IsLabelName(const std::string& text) {
    // The words the language keeps for itself; any of them as a label stops the module compiling.
    static const char* const kReserved[] = {
        "And",      "As",       "Boolean",    "ByRef",    "Byte",      "ByVal",   "Call",     "Case",
        "Const",    "Currency", "Date",       "Declare",  "Dim",       "Do",      "Double",   "Each",
        "Else",     "ElseIf",   "Empty",      "End",      "Enum",      "Eqv",     "Erase",    "Event",
        "Exit",     "False",    "For",        "Friend",   "Function",  "Get",     "Global",   "GoSub",
        "GoTo",     "If",       "Imp",        "Implements", "In",      "Integer", "Is",       "Let",
        "Like",     "Long",     "Loop",       "LSet",     "Me",        "Mod",     "New",      "Next",
        "Not",      "Nothing",  "Null",       "On",       "Option",    "Optional", "Or",      "ParamArray",
        "Preserve", "Private",  "Property",   "Public",   "RaiseEvent", "ReDim",  "Rem",      "Resume",
        "Return",   "RSet",     "Select",     "Set",      "Single",    "Static",  "Stop",     "String",
        "Sub",      "Then",     "To",         "True",     "Type",      "TypeOf",  "Until",    "Variant",
        "Wend",     "While",    "With",       "WithEvents", "Xor",
    };
    if (text.size() > 255 || !text::IsIdentifier(text)) return false;
    for (const char* word : kReserved) {
        if (text::EqualsNoCase(text, word)) return false;
    }
    return true;
}

bool IsLongAtLeast(const std::string& text, long lowest) {
    if (!vb::IsNumeric(text)) return false;
    long value = 0;
    if (!vb::ResumeNext([&] { value = vb::CLng(text); })) return false;  // beyond the 32-bit range
    return value >= lowest;
}

void SelectAll(forms::Control& textBox) {
    auto& box = dynamic_cast<forms::TextBox&>(textBox);
    box.SelStart(0);
    box.SelLength(static_cast<long>(box.Text().size()));
}

std::shared_ptr<forms::PictureBox> AddPanel(forms::ControlHost& host, const std::string& name, long left, long top,
                                            long width, long height) {
    auto panel = host.Add<forms::PictureBox>(name);
    panel->BorderStyle(1);
    panel->TabStop(false);
    panel->Move(left, top, width, height);
    return panel;
}

void MoveIfFits(forms::Control& control, long left, long top, long width, long height) {
    vb::ResumeNext([&] { control.Move(left, top, width, height); });
}

}  // namespace scrivener::dialogs
