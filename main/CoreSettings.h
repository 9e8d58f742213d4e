#pragma once
// The add-in core's entries of the per-user settings store (application "Quorvane"): one table of
// every key the core reads or writes, each with the one way its text is read and the kind of value
// it holds, so that no two places read a key two ways.  Each reader raises vb::Error when the
// stored text does not convert, so the caller's resume rule leaves the target as it was.
#include <string>
#include <string_view>

#include "platform/registry/Settings.h"

namespace core {

inline constexpr const char* kAppName = "Quorvane";

// The help file in the program's folder, which the About box and the options dialog open.
inline constexpr const char* kHelpFileName = "QRVN30.HLP";

// The window captions, which also name the windows' own settings applications and sections.
inline constexpr const char* kExplorerCaption = "Quorvane - Project Explorer";
inline constexpr const char* kWorkbenchCaption = "Quorvane - Workbench";
inline constexpr const char* kAgendaCaption = "Quorvane - Task List";
inline constexpr const char* kLarderCaption = "Quorvane - Code Database Manager";
inline constexpr const char* kLexiconCaption = "Quorvane - Macrodefinitions Manager";

// How a key's text is read.
enum class SettingReader {
    Text,     // as it is
    Short,    // a 16-bit integer (error 13 for text that is no number, 6 beyond the range)
    Long,     // a 32-bit integer (the same errors)
    Number,   // the number the text starts with, 0 for none (never an error)
    IsOne,    // true exactly when the text, read as a number, equals 1 (error 13 for no number)
    Boolean,  // "True"/"False" in any case or a number, non-zero being true (error 13 otherwise)
    ExactlyTrue,  // true for the text "True" alone, as a window's DisplayOnConnect has always been read
};

// Where a key lives: a section of the application "Quorvane", or one that belongs to a tool window
// and is named with its caption.
enum class SettingPlace {
    Core,           // [Quorvane\SECTION]
    Window,         // [Quorvane\CAPTION]
    WindowNormal,   // [Quorvane\CAPTION\Normal]: the window's place when it floats
    WindowOwnApp,   // [Quorvane\CAPTION\SECTION]: an application of the window's own
};

struct SettingKey {
    SettingPlace place;
    std::string_view section;  // Core, WindowOwnApp; "" otherwise
    std::string_view key;
    std::string_view defaultValue;
    SettingReader reader;
    registry::SettingKind kind;  // which spellings of a value read back are the same value
};

namespace keys {
using enum SettingReader;
using enum SettingPlace;
// How a value read and written back in another spelling is still the same value.
inline constexpr auto AsText = registry::SettingKind::Text;
inline constexpr auto AsNumber = registry::SettingKind::Number;
inline constexpr auto AsBoolean = registry::SettingKind::Boolean;
// clang-format off
inline constexpr SettingKey AppPath                {Core,         "Settings",    "AppPath",          "",      Text,        AsText};
inline constexpr SettingKey Backup                 {Core,         "Settings",    "Backup",           "False", Boolean,     AsBoolean};
inline constexpr SettingKey AutoRefresh            {Core,         "Settings",    "AutoRefresh",      "1",     Short,       AsNumber};
inline constexpr SettingKey RefreshAfterSave       {Core,         "Settings",    "RefreshAfterSave", "1",     Short,       AsNumber};
inline constexpr SettingKey ToolbarVisible         {Core,         "Settings",    "ToolbarVisible",   "True",  Boolean,     AsBoolean};
inline constexpr SettingKey CBToolbarVisible       {Core,         "Settings",    "CBToolbarVisible", "True",  Boolean,     AsBoolean};
inline constexpr SettingKey CBToolbarTop           {Core,         "Settings",    "CBToolbarTop",     "-1",    Short,       AsNumber};
inline constexpr SettingKey CBToolbarLeft          {Core,         "Settings",    "CBToolbarLeft",    "-1",    Short,       AsNumber};
inline constexpr SettingKey CBToolbarRI            {Core,         "Settings",    "CBToolbarRI",      "4",     Long,        AsNumber};
inline constexpr SettingKey AutoSaveEnabled        {Core,         "AutoSave",    "Enabled",          "1",     IsOne,       AsNumber};
inline constexpr SettingKey AutoSaveConfirmation   {Core,         "AutoSave",    "Confirmation",     "1",     Boolean,     AsBoolean};
inline constexpr SettingKey AutoSaveInterval       {Core,         "AutoSave",    "Interval",         "1",     Short,       AsNumber};
inline constexpr SettingKey RememberMember         {Core,         "Startup",     "RememberMember",   "1",     Boolean,     AsBoolean};
inline constexpr SettingKey Underscore             {Core,         "Startup",     "Underscore",       "1",     IsOne,       AsNumber};
inline constexpr SettingKey HistoryUpdateInterval  {Core,         "History",     "UpdateInterval",   "10",    Short,       AsNumber};
inline constexpr SettingKey AutoReplaceEnabled     {Core,         "AutoReplace", "Enabled",          "1",     IsOne,       AsNumber};
inline constexpr SettingKey AutoReplaceConfirmation{Core,         "AutoReplace", "Confirmation",     "1",     IsOne,       AsNumber};
inline constexpr SettingKey CodeDbPath             {Core,         "Assistants",  "CodeDbPath",       "",      Text,        AsText};
// 0 a normal window, 1 a docked one (the explorer, the workbench, the task list).
inline constexpr SettingKey WindowStyle            {Window,       "",            "WindowStyle",      "0",     Number,      AsNumber};
// The workbench's double click: 0 opens the item, 1 selects it in the explorer.
inline constexpr SettingKey DoubleClick            {Window,       "",            "DoubleClick",      "0",     Number,      AsNumber};
inline constexpr SettingKey NormalLeft             {WindowNormal, "",            "Left",             "",      Long,        AsNumber};
inline constexpr SettingKey NormalTop              {WindowNormal, "",            "Top",              "",      Long,        AsNumber};
inline constexpr SettingKey NormalWidth            {WindowNormal, "",            "Width",            "",      Long,        AsNumber};
inline constexpr SettingKey NormalHeight           {WindowNormal, "",            "Height",           "",      Long,        AsNumber};
inline constexpr SettingKey DisplayOnConnect       {WindowOwnApp, "Settings",    "DisplayOnConnect", "False", ExactlyTrue, AsText};
// clang-format on
}  // namespace keys

// The readers: each takes only keys the table reads its way (another is a fault of ours,
// std::logic_error).  `caption` names the window of a window's key.
std::string ReadText(const SettingKey& key, const std::string& caption = "");
short ReadShort(const SettingKey& key, const std::string& caption = "");
long ReadLong(const SettingKey& key, const std::string& caption = "");
double ReadNumber(const SettingKey& key, const std::string& caption = "");
// IsOne, Boolean and ExactlyTrue keys, each by its own rule.
bool ReadFlag(const SettingKey& key, const std::string& caption = "");

// Stores `value` at once (a choice the user made); the key's kind decides what is no change.
void WriteSetting(const SettingKey& key, const std::string& value, const std::string& caption = "");

}  // namespace core
