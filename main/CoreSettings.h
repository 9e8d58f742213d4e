#pragma once
// The add-in core's entries of the per-user settings store (application "Quorvane") and the
// conversions its readers apply.  Each reader raises vb::Error when the stored text does not
// convert, so the caller's resume rule leaves the target as it was.
#include <string>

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

std::string ReadSetting(const std::string& section, const std::string& key, const std::string& defaultValue);
// A 16-bit integer (error 13 for text that is no number, 6 beyond the range).
short ReadShort(const std::string& section, const std::string& key, const std::string& defaultValue);
// True exactly when the text, read as a number, equals 1 (error 13 for text that is no number).
bool ReadIsOne(const std::string& section, const std::string& key, const std::string& defaultValue);
// "True"/"False" in any case or a number, non-zero being true (error 13 otherwise).
bool ReadBoolean(const std::string& section, const std::string& key, const std::string& defaultValue);
// `kind`: how the key's readers take its text, so that the value read written back in another
// spelling leaves the store as it is.
void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  registry::ValueKind kind = registry::ValueKind::Text);

// "DisplayOnConnect" lives under an application of its own per tool window.
std::string ReadDisplayOnConnect(const std::string& caption);
void WriteDisplayOnConnect(const std::string& caption, bool visible);

}  // namespace core
