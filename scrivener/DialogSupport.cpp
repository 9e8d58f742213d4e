/*
 * Helpers shared by the parameter dialogs. Registry and control calls run inside vb::ResumeNext,
 * so a failed read, write or move is swallowed instead of reaching the dialog. The scope options
 * follow a fixed order: AddScopeOptions builds them with the first one chosen, SetUpScope then
 * narrows them to what the caret allows, and ChosenIndex reads the choice back as 1, 2 or 3.
 */
#include "scrivener/DialogSupport.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ControlHost.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Screen.h"
#include "platform/win/Desktop.h"
#include "scrivener/TextRules.h"
#include "shared/DBPanel.h"

namespace scrivener::dialogs {

void SetUpScope(const ScopeOptions& optScope, short iLenGetMemberName, long iGetLineNumber) {
    // A nonzero member name length leaves all three options as AddScopeOptions left them.
    // Otherwise the procedure option is disabled. A nonzero line number then chooses the component
    // option; with a zero line number the component option is disabled too and the project option
    // is chosen.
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
    // The first chosen option wins. If none is chosen, the result is still 3.
    if (options[0]->Value()) return 1;
    if (options[1]->Value()) return 2;
    return 3;
}

void ShowHelp(forms::CommonDialog& dialog, long context) {
    // A failure in any of these steps is swallowed, so a missing help file never stops the dialog.
    vb::ResumeNext([&] {
        dialog.HelpFile(win::App().Path() + "\\QRVN30.HLP");
        dialog.HelpContext(context);
        dialog.HelpCommand(forms::cdlHelpContext);
        dialog.ShowHelp();
    });
}

std::string Setting(const std::string& key, const std::string& defaultValue) {
    std::string value = defaultValue;
    // value already holds defaultValue, so a failed read returns the default unchanged.
    vb::ResumeNext([&] { value = registry::GetSetting(kApp, kSection, key, defaultValue); });
    return value;
}

void SaveSetting(const std::string& key, const std::string& value) {
    vb::ResumeNext([&] { registry::SaveSetting(kApp, kSection, key, value); });
}

void SaveCheckSetting(const std::string& key, const forms::Control& checkBox) {
    // The cast runs outside ResumeNext, so a control that is not a CheckBox throws std::bad_cast
    // to the caller rather than being skipped.
    const auto& box = dynamic_cast<const forms::CheckBox&>(checkBox);
    vb::ResumeNext([&] {
        registry::SaveSetting(kApp, kSection, key, std::to_string(box.Value()), registry::SettingKind::Number);
    });
}

void ApplyCheckSetting(forms::Control& checkBox, const std::string& stored) {
    auto& box = dynamic_cast<forms::CheckBox&>(checkBox);
    // A stored text that CInt cannot convert (for example "abc") fails inside ResumeNext, so the
    // box keeps its current Value.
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
    // Length and identifier shape are checked first. The reserved words are compared without case,
    // so "goto" is rejected just like "GoTo".
    if (text.size() > 255 || !text::IsIdentifier(text)) return false;
    for (const char* word : kReserved) {
        if (text::EqualsNoCase(text, word)) return false;
    }
    return true;
}

bool IsLongAtLeast(const std::string& text, long lowest) {
    if (!vb::IsNumeric(text)) return false;
    long value = 0;
    // IsNumeric has already passed, so a CLng failure here can only be an overflow. For example,
    // "3000000000" returns false, and "0" with lowest 1 also returns false.
    if (!vb::ResumeNext([&] { value = vb::CLng(text); })) return false;  // beyond the 32-bit range
    return value >= lowest;
}

void SelectAll(forms::Control& textBox) {
    auto& box = dynamic_cast<forms::TextBox&>(textBox);
    box.SelStart(0);
    box.SelLength(static_cast<long>(box.Text().size()));
}

std::shared_ptr<shared::DBPanel> AddPanel(forms::ControlHost& host, const std::string& name, long left, long top,
                                          long width, long height) {
    return shared::DBPanel::Place(host, name, nullptr, left, top, width, height, shared::dbBorderSunken);
}

ScopeOptions AddScopeOptions(forms::ControlHost& host, forms::Control& panel,
                             const std::array<std::array<long, 2>, 3>& places, long width) {
    const char* const captions[] = {"Current proced&ure", "Current c&omponent", "Current p&roject"};
    ScopeOptions options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // All three share the name "optScope" and differ only by index 0 to 2, which makes them
        // one control array.
        options[i] = host.Add<forms::OptionButton>("optScope", static_cast<int>(i), &panel);
        options[i]->Caption(captions[i]);
        options[i]->Move(places[i][0], places[i][1], width, 255);
    }
    // The first option starts out chosen, so SetUpScope only needs to change the choice when the
    // procedure is out of reach.
    options[0]->Value(true);
    return options;
}

ButtonRow AddButtonRow(forms::ControlHost& host, long left, long top, long height) {
    ButtonRow row;
    row.frame = host.Add<forms::Frame>("Frame1");
    row.frame->BorderStyle(0);
    // The width is 3645 = 2490 + 1155, which is the right edge of the Help button. The buttons are
    // 1155 wide and start 1245 apart, leaving a gap of 90.
    row.frame->Move(left, top, 3645, height);
    row.start = host.Add<forms::CommandButton>("cmdStart", -1, row.frame.get());
    row.start->Caption("&Begin");
    row.start->Default(true);
    row.start->Move(0, 0, 1155, height);
    row.cancel = host.Add<forms::CommandButton>("cmdCancel", -1, row.frame.get());
    row.cancel->Caption("&Cancel");
    row.cancel->Cancel(true);
    row.cancel->Move(1245, 0, 1155, height);
    row.help = host.Add<forms::CommandButton>("Command1", -1, row.frame.get());
    row.help->Caption("&Help");
    row.help->Move(2490, 0, 1155, height);
    return row;
}

void MoveIfFits(forms::Control& control, long left, long top, long width, long height) {
    // A negative width or height makes Move fail; the failure is swallowed and the control stays
    // where it was.
    vb::ResumeNext([&] { control.Move(left, top, width, height); });
}

}  // namespace scrivener::dialogs
