#pragma once
// What the code assistant's dialogs share: the scope options every parameter dialog offers, the help
// topic behind their Help buttons, their settings and the few text rules their validation uses.
#include <array>
#include <memory>
#include <string>

namespace forms {
class CommandButton;
class CommonDialog;
class Frame;
class OptionButton;
class Control;
class ControlHost;
}  // namespace forms
namespace shared {
class DBPanel;
}

namespace scrivener::dialogs {

// The help topics of the suite's help file.
inline constexpr long kHelpEHDialogs = 60;
inline constexpr long kHelpCCDialogs = 66;
inline constexpr long kHelpHistory = 76;

inline constexpr const char* kApp = "Quorvane";
inline constexpr const char* kSection = "CodeAutomation";

using ScopeOptions = std::array<std::shared_ptr<forms::OptionButton>, 3>;

// The scope a caret allows: with no member at the caret the procedure is out of reach; with no code
// pane either, the component is out of reach too.  Only the options left enabled can be chosen.
void SetUpScope(const ScopeOptions& optScope, short iLenGetMemberName, long iGetLineNumber);
// 1, 2 or 3: the first option chosen, counting the last as the fallback.
short ChosenIndex(const ScopeOptions& options);

// Shows `context` of the suite's help file, which lies beside the assistant's own file.
void ShowHelp(forms::CommonDialog& dialog, long context);

// A setting of the code automation section.
std::string Setting(const std::string& key, const std::string& defaultValue);
void SaveSetting(const std::string& key, const std::string& value);
// Sets a check box from a stored state; a text that is no state leaves the box as designed.
void ApplyCheckSetting(forms::Control& checkBox, const std::string& stored);
// Stores a check box's state: a stored "01" the box still shows is left as it is.
void SaveCheckSetting(const std::string& key, const forms::Control& checkBox);

// A name the language accepts as a line label: a letter, then letters, digits or underscores, at
// most 255 characters, and no reserved word.
bool IsLabelName(const std::string& text);
// The text reads as a number whose 32-bit value, rounded as the language rounds, is at least `lowest`.
bool IsLongAtLeast(const std::string& text, long lowest);

// Selects the whole text of a text box (what giving the focus to a box of these dialogs does).
void SelectAll(forms::Control& textBox);

// A bordered panel (thin sunken, opaque) holding a group of a dialog's controls.
std::shared_ptr<shared::DBPanel> AddPanel(forms::ControlHost& host, const std::string& name, long left, long top,
                                            long width, long height);

// The three scope options in `panel` ("Current procedure", "component", "project"), the first one
// chosen: option i at places[i] (left, top), all `width` wide.
ScopeOptions AddScopeOptions(forms::ControlHost& host, forms::Control& panel,
                             const std::array<std::array<long, 2>, 3>& places, long width);

// The Begin/Cancel/Help row a parameter dialog ends with, in a borderless frame at (left, top).
struct ButtonRow {
    std::shared_ptr<forms::Frame> frame;
    std::shared_ptr<forms::CommandButton> start, cancel, help;
};
ButtonRow AddButtonRow(forms::ControlHost& host, long left, long top, long height = 390);

// Moves a control; a size that came out negative leaves it where it was (the window is too small).
void MoveIfFits(forms::Control& control, long left, long top, long width, long height);

}  // namespace scrivener::dialogs
