#pragma once
// The per-user settings store of the language run time (GetSetting/SaveSetting/DeleteSetting/
// GetAllSettings), laid out like the registry: application, section (backslashes for subsections,
// e.g. "Quorvane - Project Explorer\Normal"), key, string value.  Text is Windows-1252.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/SettingsData.h"

namespace registry {

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");

// How a key's text reads as a value.  Writing back the value this program last read (or wrote) is
// no change of this program's, whatever its spelling: "Interval=01" read and "1" written, "Backup=True"
// read and "-1" written, or a key that was missing read as its default and that default written.
// Such a write leaves the file as it is, so that it never undoes what another program stored since,
// nor brings back a key another program removed (reset to its default) since it was read.
enum class SettingKind {
    Text,     // the same text only
    Number,   // texts that read as the same number ("01", " 1", "1")
    Boolean,  // "True"/"False" in any case or numbers, non-zero being true
};

// Stores the value now (with whatever SaveSettingSoon kept), raising vb::Error 75 when the file
// cannot be written; the user is told as a failure of the run.  A value the user chose (a dialog's
// OK) is stored so, at once.
void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value, SettingKind kind = SettingKind::Text);
// For state that changes often (where the caret is): the value is kept in memory, read back by
// GetSetting at once, and written together with every other change kept, at most about once a
// second while keys keep changing (FlushSettingsWhenDue), at the next SaveSetting, and when the
// program ends (FlushSettings).  What is written follows SaveSetting's rules: only keys whose value
// this program changed.
void SaveSettingSoon(const std::string& appName, const std::string& section, const std::string& key,
                     const std::string& value, SettingKind kind = SettingKind::Text);
// Writes what SaveSettingSoon kept.  False when it could not be written (the user was told, as a
// failure of the run, and the changes stay kept for another try).  Every way out of a program that
// wrote settings calls it; it is not async-signal-safe: a signal ends the run at a safe point first.
bool FlushSettings();
// The same, once the oldest change kept is about a second old (a program's timer calls it).  True
// while changes stay kept (not yet due, or the write failed): the timer is then not idle.
bool FlushSettingsWhenDue();
// How long until FlushSettingsWhenDue will write what is kept (0: it is due); -1 while nothing is kept.
// A program that waits for its user wakes up then, and while nothing is kept not at all.
std::int64_t KeptSettingsDueInMs();
// Whether another program holds the settings file's lock now: a program that need not write yet (one
// waiting for its user) leaves the file to it and tries again later, rather than wait.
bool SettingsLockedElsewhere();
// Deletes one key, or the whole section (and its subsections) when `key` is empty, or every section of
// the application when `section` is empty too.  Like the run time, deleting what does not exist raises
// vb::Error 5.  SaveSetting raises vb::Error 5 for an empty application, section or key name; a store
// that cannot be written raises vb::Error 75 and keeps its previous content.
void DeleteSetting(const std::string& appName, const std::string& section, const std::string& key = "");
// (key, value) pairs of one section in store order; empty when the section does not exist.
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section);

// Everything in the store, as GetSetting reads it (for listing it to a user).
SettingsData AllSettings();

// The file behind the store: $QUORVANE_SETTINGS, else $XDG_CONFIG_HOME/quorvane/settings.ini,
// else ~/.config/quorvane/settings.ini.  Tests and the host may point it elsewhere.
std::string SettingsFilePath();
void SetSettingsFilePath(const std::string& path);  // "" returns to the environment's choice

// A file chosen for one run of a program (none: the environment's choice stays), and the
// environment's choice back when the run ends.
class SettingsFileScope {
public:
    explicit SettingsFileScope(const std::string& file) : active_(!file.empty()) {
        if (active_) SetSettingsFilePath(file);
    }
    // What was kept in memory for the file is written to it first.
    ~SettingsFileScope() {
        if (active_) SetSettingsFilePath("");
    }
    SettingsFileScope(const SettingsFileScope&) = delete;
    SettingsFileScope& operator=(const SettingsFileScope&) = delete;

private:
    bool active_;
};

}  // namespace registry
