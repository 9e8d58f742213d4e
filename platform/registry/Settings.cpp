#include "platform/registry/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/fso/FileLock.h"
#include "platform/fso/FileSystem.h"
#include "platform/fso/NumberedCopies.h"
#include "platform/fso/UserFolders.h"
#include "platform/registry/SettingsData.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

namespace registry {

namespace {

using fso::FileStamp;
using fso::StampOf;

// A key's value as this program last read (a missing key: the default it read as) or wrote it.
struct Seen {
    std::string value;
};

// The parsed file of the last path used, reloaded only when the file changed on disk.
struct Cache {
    std::string path;
    bool loaded = false;
    FileStamp stamp;
    std::int64_t takenNs = fso::kTakenUnknown;  // the clock just before `stamp` was taken
    SettingsData data;
    bool unreadable = false;  // there but not readable: never written over blindly
    std::string whyUnreadable;  // the system's reason, when it gave one
    std::string bytes;  // the file as read: a write looks again whether it is still what is there
    bool damaged = false;
    std::string damagedBytes;  // the file as read, kept until a copy of it is safe
    std::string lastNotice;    // the user is told once, not at every call that meets the same problem
    // What the file held when it was last read with text, while it is found missing or empty since:
    // the user's settings, which no write may drop without keeping them (see KeepDropped).
    std::optional<SettingsData> dropped;
    std::string droppedHow;  // "missing" or "empty"
    // Each key as this program last read or wrote it.  Writing that same value again is no change of
    // this program's: it must not undo what another program stored meanwhile (a dialog writes back
    // every key it showed, changed or not; the end of a run writes back every window's state).
    std::unordered_map<std::string, Seen> seen;
};

// A change kept in memory until the next write (SaveSettingSoon).
struct Change {
    std::string app, section, key, value;
};

// The changes not yet written, in the order they were made, for the file they were made to.
struct Pending {
    std::string path;
    std::vector<std::pair<std::string, Change>> changes;  // (SeenKey, change)
    std::int64_t sinceMs = 0;                               // when the oldest was made
    bool Empty() const { return changes.empty(); }
    const Change* Find(const std::string& seenKey) const {
        for (const auto& [k, c] : changes)
            if (k == seenKey) return &c;
        return nullptr;
    }
    void Drop(const std::string& seenKey) {
        std::erase_if(changes, [&](const auto& kc) { return kc.first == seenKey; });
    }
};

// How long a change may wait in memory while keys keep changing.
constexpr std::int64_t kCoalesceMs = 1000;

std::string SeenKey(const std::string& app, const std::string& section, const std::string& key) {
    // The lengths keep "a\b"+"c" apart from "a"+"b\c"; names compare without letter case.
    return std::to_string(app.size()) + ":" + std::to_string(section.size()) + ":" +
           vb::UCase(app + "\\" + section + "\\" + key);
}

std::optional<bool> AsBoolean(const std::string& text) {
    const std::string word = vb::UCase(vb::Trim(text));
    if (word == "TRUE") return true;
    if (word == "FALSE") return false;
    if (vb::IsNumeric(text)) return vb::Val(text) != 0;
    return std::nullopt;
}

bool SameValue(SettingKind kind, const std::string& a, const std::string& b) {
    if (a == b) return true;
    switch (kind) {
    case SettingKind::Text:
        return false;
    case SettingKind::Number:
        return vb::IsNumeric(a) && vb::IsNumeric(b) && vb::Val(a) == vb::Val(b);
    case SettingKind::Boolean: {
        const auto x = AsBoolean(a);
        const auto y = AsBoolean(b);
        return x && y && *x == *y;
    }
    }
    return false;
}

std::recursive_mutex mutex;
Cache cache;
Pending pending;
std::string pathOverride;

// A problem of the file that loses nothing yet (`tell`: vb::NotifyProblem) or is only news.
void NotifyOnce(const std::string& text, void (*tell)(const std::string&) = vb::Notify) {
    if (cache.lastNotice == text) return;
    cache.lastNotice = text;
    tell(text);
}

// A setting that was not stored is a failure of the run (a script that meets one fails), told on the
// program's failure channel: once per distinct reason, until a write succeeds again.
std::string lastFailure;
[[noreturn]] void FailWrite(const std::string& notice, const std::string& errorText) {
    if (lastFailure != notice) {
        lastFailure = notice;
        cache.lastNotice = notice;
        vb::NotifyFailure(notice);
    }
    throw vb::Error(75, errorText);
}

// What stands in the way, with the system's reason when it gave one ("Permission denied").
std::string Problem(const std::string& path, fso::FileProblem problem, const std::string& why) {
    return "The settings file " + path + " " + fso::ProblemText(problem, why);
}

// The same words whether a read or a write met the problem, so that the user hears of it once.
std::string Refusal(const std::string& path, fso::FileProblem problem, const std::string& why) {
    std::string way;
    std::error_code ec;
    if (problem == fso::FileProblem::Link) {
        if (const auto target = std::filesystem::canonical(path, ec); !ec)
            way = ": name the file it points to as the settings file (" + target.string() + ") instead";
    } else if (problem == fso::FileProblem::HardLinked) {
        way = ": give it a name of its own (copy it, then move the copy over it; its other names keep the old "
              "content)";
    } else if (problem == fso::FileProblem::Failed && fso::FolderRefusesWrites(path)) {
        way = ": let this user write in its folder, or name a settings file in a folder you can write";
    }
    return Problem(path, problem, why) + "; it is left as it is, and settings are not stored in it" +
           (way.empty() ? "." : way + ".");
}

// An editor saves by truncating the file and writing it again, or by renaming it away and writing a
// new one: in between it is empty or missing.  Where the last read found text, such a file is read
// again for this long before it is taken for what another program left, so that no one takes every
// key as removed and writes over the editor's text.
constexpr auto kGoneFileWait = std::chrono::milliseconds(500);

// Reads the file whole; again when it was replaced during the read, so that `stamp` describes what
// was read.
bool ReadStamped(const std::string& path, std::string& bytes, FileStamp& stamp, fso::FileProblem& problem,
                 std::string& why) {
    stamp = StampOf(path);
    bool read = false;
    for (int attempt = 0; attempt < 5 && stamp.exists; ++attempt) {
        read = fso::ReadFile(path, bytes, &problem, true, nullptr, &why);
        const FileStamp after = StampOf(path);
        if (after == stamp) break;
        stamp = after;
    }
    return read;
}

// "line 4 in [Quorvane\Settings], lines 7-9 and 12 in [Quorvane\Other": the lines set aside, by section.
std::string Described(const std::vector<SettingsData::SetAside>& setAside) {
    std::string text;
    for (std::size_t s = 0; s < setAside.size(); ++s) {
        if (s > 0) text += s + 1 == setAside.size() ? " and " : ", ";
        const auto& lines = setAside[s].lines;
        std::vector<std::string> runs;
        for (std::size_t i = 0; i < lines.size();) {
            std::size_t j = i;
            while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
            runs.push_back(std::to_string(lines[i]) + (j > i ? "-" + std::to_string(lines[j]) : ""));
            i = j + 1;
        }
        text += lines.size() == 1 ? "line " : "lines ";
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (r > 0) text += r + 1 == runs.size() ? " and " : ", ";
            text += runs[r];
        }
        text += " in " + setAside[s].header;
    }
    return text;
}

// `force` reads the file even when its stamp looks unchanged: a writer's file may get the inode,
// size and (coarse) times of the one it replaced, and a write must start from what is there.
void Refresh(const std::string& path, bool force = false) {
    if (!force && cache.loaded && cache.path == path && cache.stamp == StampOf(path)) return;
    if (cache.path != path) {
        cache.seen.clear();
        cache.dropped.reset();
    }
    // What was read, not what was last written: this program's own write may have met the editor's
    // truncation already, and the stamp it took then would say "empty".
    const bool hadText = cache.loaded && cache.path == path && cache.data.HoldsText();
    std::string bytes;
    FileStamp stamp;
    fso::FileProblem problem = fso::FileProblem::None;
    std::string why;
    const std::int64_t takenNs = fso::NowNs();
    bool read = ReadStamped(path, bytes, stamp, problem, why);
    const auto gone = [&] { return !stamp.exists || (read && bytes.empty()); };
    if (hadText && gone()) {
        const auto until = std::chrono::steady_clock::now() + kGoneFileWait;
        while (gone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            read = ReadStamped(path, bytes, stamp, problem, why);
        }
        if (gone()) {
            cache.dropped = cache.data;
            cache.droppedHow = stamp.exists ? "empty" : "missing";
            NotifyOnce("The settings file " + path + " is " + cache.droppedHow +
                           ", where it held settings when last read; every setting reads as its default, and a "
                           "change is kept beside it rather than stored in it.",
                       vb::NotifyProblem);
        }
    }
    cache.path = path;
    cache.loaded = true;
    cache.stamp = stamp;
    cache.takenNs = takenNs;
    cache.unreadable = stamp.exists && !read;
    cache.whyUnreadable = cache.unreadable ? why : "";
    cache.damaged = false;
    cache.damagedBytes.clear();
    cache.bytes.clear();
    if (cache.unreadable) {
        cache.data = SettingsData();
        NotifyOnce(Refusal(path, problem, why));
        return;
    }
    std::vector<SettingsData::SetAside> setAside;
    const bool sound = cache.data.Parse(bytes, &setAside);
    if (cache.data.HoldsText()) cache.dropped.reset();  // the user's text is back, or new
    cache.bytes = bytes;
    if (!sound) {
        cache.damaged = true;
        cache.damagedBytes = std::move(bytes);
        // The copy is made before the next store, whether the file is then written or refused (a
        // link put in its place, say).
        NotifyOnce("The settings file " + path + " has lines that cannot be read: " + Described(setAside) +
                       "; they are set aside (what is sound is used), and a copy of the file is kept before the next "
                       "setting is stored.",
                   vb::NotifyProblem);
    }
}

// A copy of the damaged file beside it, never over an earlier copy.
void KeepDamagedCopy(const std::string& path) {
    std::string copy;
    std::string why;
    bool written = false;
    for (int n = 1; n < 1000; ++n) {
        copy = path + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        bool taken = false;
        written = fso::WriteNewFile(copy, cache.damagedBytes, taken, &why);
        if (written || !taken) break;
    }
    if (!written) {
        std::string text = "The damaged settings file " + path + " cannot be copied to " + copy;
        if (!why.empty()) text += ": " + why;
        FailWrite(text + "; it is not written.", text);
    }
    NotifyOnce("The damaged settings file " + path + " was copied to " + copy + ".", vb::NotifyProblem);
    cache.damaged = false;
    cache.damagedBytes.clear();
}

// Serialises writers of all processes sharing the file, so that no one's change is lost between
// another's read and write.  Readers need no lock: every write is a rename of a complete file.
// On the way out it waits no longer than the way out allows all its waits together: a program
// ending must not wait again at every setting it writes.
class WriteLock {
  public:
    // Never through a link, and never waiting on a FIFO put in its place.
    explicit WriteLock(const std::string& path)
        : lock_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666),
                "the settings file " + path) {}
    bool TimedOut() const { return lock_.TimedOut(); }

  private:
    fso::ExclusiveLock lock_;
};

// Where this run kept the settings it could not write for another program's lock: a later write
// kept so replaces it, as the file itself would have been replaced, while it is as this run left it.
std::string lockedCopy;
// What this run wrote there last: the copy is extended only while it is still that (the user may
// have taken it over since).
fso::FileStamp lockedCopyStamp;
std::string lockedCopyText;
// The last write met another program's lock past the way out's wait (and kept its change as a copy).
bool lockOutlasted = false;

// Another program holds the file's lock past the wait of a program on its way out: the file is left
// to it (it may be between its read and its write), and what this program would have written, the
// file as it is now with this program's changes, is kept beside it for the user to take over.
[[noreturn]] void KeepWhileLocked(const std::string& path, const std::string& text) {
    std::string copy;
    if (lockedCopy.rfind(path + ".recovered", 0) == 0) {
        bool changed = false;
        const auto asWritten = [](const std::string& at) {
            return fso::StillAsRead(at, lockedCopyStamp, lockedCopyText);
        };
        if (fso::WriteFileLookingAgain(lockedCopy, text, asWritten, changed, nullptr, fso::LinkRule::Refuse,
                                       &lockedCopyStamp))
            copy = lockedCopy;
    }
    if (copy.empty()) {
        copy = fso::NumberedCopies::WriteNext(path, ".recovered", text);
        lockedCopyStamp = fso::StampOf(copy);
    }
    const std::string locked = "The settings file " + path + " is locked by another program";
    lockOutlasted = true;
    if (copy.empty()) FailWrite(locked + "; settings are not stored.", locked);
    lockedCopy = copy;
    lockedCopyText = text;
    FailWrite(locked + "; the settings are not stored in it, they are kept as " + copy + ".", locked);
}

// The file stayed missing or empty where it held the user's settings (deleted or emptied by hand, or
// an editor that never finished its save): a write now would leave only this program's keys.  What
// the file held, with the change, is kept beside it instead; once the user is told, the file as it is
// now is the file, and the next write goes into it.
template <class Change>
[[noreturn]] void KeepDropped(const std::string& path, Change change) {
    SettingsData kept = *cache.dropped;
    change(kept);
    const std::string copy = fso::NumberedCopies::WriteNext(path, ".recovered", kept.Serialize());
    const std::string text = "The settings file " + path + " is " + cache.droppedHow +
                             ", where it held settings when last read";
    if (copy.empty()) FailWrite(text + "; settings are not stored.", text);
    cache.dropped.reset();
    FailWrite(text + "; the settings are not stored in it, they are kept with the change as " + copy + ".", text);
}

// How often a write starts again from what another program saved meanwhile before it keeps its
// change aside: an editor saving once, or a few times in a row, gets through.
constexpr int kWriteAttempts = 20;

// Another program saved the file between each of this program's reads and its rename: the file is
// left to it, and what this program would have written is kept beside it.
[[noreturn]] void KeepWhileChanging(const std::string& path, const std::string& text) {
    const std::string copy = fso::NumberedCopies::WriteNext(path, ".recovered", text);
    const std::string changing = "The settings file " + path + " was saved by another program at each of " +
                                 std::to_string(kWriteAttempts) + " tries to store settings in it";
    if (copy.empty()) FailWrite(changing + "; settings are not stored.", changing);
    FailWrite(changing + "; it is left as that program saved it, and the settings are kept with the change as " +
                  copy + ".",
              changing);
}

// `change` edits a copy of the file as it is now and returns whether there is anything to write.
// It is made again on what another program saved while the file was written.
template <class Change>
bool Update(const std::string& path, Change change) {
    if (path.empty()) {
        const std::string text = "There is no folder for the settings file (HOME is not set)";
        FailWrite(text + "; settings are not stored. Name a settings file with QUORVANE_SETTINGS or --settings.",
                  text);
    }
    // Refused before anything is created beside it (its folder, its lock file).
    std::string why;
    if (const auto problem = fso::WriteProblem(path, fso::LinkRule::Refuse, &why); problem != fso::FileProblem::None) {
        // The file read was damaged, and its copy promised: it is made though the file (a link now,
        // say) is not written.
        if (cache.damaged && cache.path == path) KeepDamagedCopy(path);
        FailWrite(Refusal(path, problem, why), Problem(path, problem, why));
    }
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The reason is the folder's (a parent this user may not write), not the file's "No such file".
    if (ec) {
        const std::string text = "The settings file " + path + " cannot be written: its folder " + folder.string() +
                                 " cannot be made (" + ec.message() + ")";
        FailWrite(text + "; settings are not stored. Name a settings file in a folder you can write with "
                         "QUORVANE_SETTINGS or --settings.",
                  text);
    }
    WriteLock lock(path);
    for (int attempt = 1;; ++attempt) {
        Refresh(path, true);
        if (cache.unreadable) {
            std::string text = "The settings file " + path + " cannot be read";
            if (!cache.whyUnreadable.empty()) text += ": " + cache.whyUnreadable;
            FailWrite(text + "; settings are not stored in it.", text);
        }
        if (cache.dropped) KeepDropped(path, change);
        // The change is made on a copy so that a failed write leaves memory and file alike.
        SettingsData next = cache.data;
        if (!change(next)) return false;
        const std::string text = next.Serialize();
        if (lock.TimedOut()) KeepWhileLocked(path, text);
        if (cache.damaged) KeepDamagedCopy(path);
        // The lock keeps out only the programs that take it: an editor saves whenever its user
        // says, and a save of its between the read and the rename would be undone by the older text.
        const FileStamp read = cache.stamp;
        const std::string bytesRead = cache.bytes;
        const std::int64_t takenNs = cache.takenNs;
        const auto unchanged = [&](const std::string& at) { return fso::StillAsRead(at, read, bytesRead, takenNs); };
        // The stamp of the file written, not of what is there after the rename and the folder's sync:
        // an editor may have emptied it by then, and that must read as a change.
        FileStamp written;
        bool changed = false;
        const std::int64_t writing = fso::NowNs();
        if (fso::WriteFileLookingAgain(path, text, unchanged, changed, nullptr, fso::LinkRule::Refuse, &written,
                                       fso::FolderSync::Now, &why)) {
            cache.lastNotice.clear();
            lastFailure.clear();
            cache.data = std::move(next);
            cache.stamp = written;
            cache.takenNs = writing;
            cache.bytes = text;
            return true;
        }
        if (!changed) {
            std::string failed = "The settings file " + path + " cannot be written";
            if (!why.empty()) failed += ": " + why;
            FailWrite(failed + "; settings are not stored.", failed);
        }
        if (attempt == kWriteAttempts) KeepWhileChanging(path, text);
    }
}

// The changes kept in memory, put into `data` (the file as it is now).
void ApplyPending(SettingsData& data) {
    for (const auto& [seenKey, c] : pending.changes) data.Set(c.app, c.section, c.key, c.value);
}

// What was kept in memory is in the file now: it is what this program last wrote.
void PendingWritten() {
    for (auto& [seenKey, c] : pending.changes) cache.seen[seenKey] = Seen{std::move(c.value)};
    pending.changes.clear();
}

// Writes the kept changes into the file they were made for.  vb::Error 75 when it cannot be written
// (the user told); the changes then stay kept for the next try.
void WritePending() {
    if (pending.Empty()) return;
    Update(pending.path, [](SettingsData& data) {
        ApplyPending(data);
        return true;
    });
    PendingWritten();
}

// Whether `value` for the key is no change of this program's: the value it last read or wrote (a
// missing key's default), in any spelling of `kind`.
bool SameAsSeen(const std::string& path, const std::string& seenKey, const std::string& value, SettingKind kind) {
    if (cache.path != path) return false;
    const auto seen = cache.seen.find(seenKey);
    if (seen == cache.seen.end()) return false;
    return SameValue(kind, seen->second.value, value);
}

}  // namespace

std::string SettingsFilePath() {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        if (!pathOverride.empty()) return pathOverride;
    }
    const char* explicitPath = std::getenv("QUORVANE_SETTINGS");
    if (explicitPath && *explicitPath) return explicitPath;
    const std::string folder = fso::UserFolder("XDG_CONFIG_HOME", ".config", "quorvane");
    return folder.empty() ? "" : folder + "/settings.ini";
}

void SetSettingsFilePath(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    // What was kept for the file in use goes there before another is chosen.
    vb::ResumeNext([] { WritePending(); });
    pending = Pending();
    pathOverride = path;
}

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    const std::string path = SettingsFilePath();
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const std::string seenKey = SeenKey(appName, section, key);
    if (pending.path == path) {
        if (const Change* kept = pending.Find(seenKey)) return kept->value;
    }
    Refresh(path);
    const std::string* value = cache.data.Find(appName, section, key);
    cache.seen[seenKey] = Seen{value ? *value : defaultValue};
    return value ? *value : defaultValue;
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value, SettingKind kind) {
    if (appName.empty() || section.empty() || key.empty()) throw vb::Error(vb::kErrInvalidCall);
    const std::string path = SettingsFilePath();
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const std::string seenKey = SeenKey(appName, section, key);
    if (pending.path == path) pending.Drop(seenKey);
    // The value this program last read or wrote, written back in any spelling, is nobody's change:
    // what the file holds now stands, another program's value, or nothing where another program
    // removed the key (a reset to the default) or the key was never there.
    if (SameAsSeen(path, seenKey, value, kind)) return;
    const bool withKept = pending.path == path && !pending.Empty();
    lockOutlasted = false;
    try {
        Update(path, [&](SettingsData& data) {
            if (withKept) ApplyPending(data);
            data.Set(appName, section, key, value);
            return true;
        });
    } catch (const vb::Error&) {
        // Kept out of the file by another program's lock on the way out: the value stays in memory
        // with what else is kept, so that the copy the next write keeps beside the file holds every
        // setting this run could not store, not the last alone.
        if (lockOutlasted && pending.Empty()) {
            pending.path = path;
            pending.sinceMs = vb::CurrentClock().TickMs();
        }
        if (lockOutlasted && pending.path == path)
            pending.changes.emplace_back(seenKey, Change{appName, section, key, value});
        throw;
    }
    if (withKept) PendingWritten();
    cache.seen[seenKey] = Seen{value};
}

void SaveSettingSoon(const std::string& appName, const std::string& section, const std::string& key,
                     const std::string& value, SettingKind kind) {
    if (appName.empty() || section.empty() || key.empty()) throw vb::Error(vb::kErrInvalidCall);
    const std::string path = SettingsFilePath();
    std::lock_guard<std::recursive_mutex> lock(mutex);
    // Changes kept for another file (the path changed under them) go there first.
    if (pending.path != path) {
        vb::ResumeNext([] { WritePending(); });
        pending = Pending();
        pending.path = path;
    }
    const std::string seenKey = SeenKey(appName, section, key);
    const bool wasEmpty = pending.Empty();
    pending.Drop(seenKey);
    if (!SameAsSeen(path, seenKey, value, kind)) {
        // A key changing again keeps its place in the queue's age: a second after the first
        // change, whatever changed since is written.
        if (wasEmpty) pending.sinceMs = vb::CurrentClock().TickMs();
        pending.changes.emplace_back(seenKey, Change{appName, section, key, value});
    }
    FlushSettingsWhenDue();
}

bool FlushSettings() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    try {
        WritePending();
        return true;
    } catch (const vb::Error&) {
        return false;  // told as a failure where it happened
    }
}

bool FlushSettingsWhenDue() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (pending.Empty()) return false;
    if (vb::CurrentClock().TickMs() - pending.sinceMs < kCoalesceMs) return true;
    if (FlushSettings()) return false;
    // A failed write is tried again a second later, not at every change.
    pending.sinceMs = vb::CurrentClock().TickMs();
    return true;
}

std::int64_t KeptSettingsDueInMs() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (pending.Empty()) return -1;
    return std::max<std::int64_t>(0, pending.sinceMs + kCoalesceMs - vb::CurrentClock().TickMs());
}

bool SettingsLockedElsewhere() {
    const std::string path = SettingsFilePath();
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

void DeleteSetting(const std::string& appName, const std::string& section, const std::string& key) {
    const std::string path = SettingsFilePath();
    std::lock_guard<std::recursive_mutex> lock(mutex);
    const bool withKept = pending.path == path && !pending.Empty();
    bool first = true;
    Update(path, [&](SettingsData& data) {
        if (withKept) ApplyPending(data);
        const bool done =
            key.empty() ? data.DeleteSection(appName, section) : data.DeleteKey(appName, section, key);
        // Made again on what another program saved meanwhile, it may find the key gone already.
        if (!done && first) throw vb::Error(vb::kErrInvalidCall);
        first = false;
        return true;
    });
    if (withKept) pending.changes.clear();
    // A value written after a delete is this program's own change again, whatever it was before.
    cache.seen.clear();
}

SettingsData AllSettings() {
    const std::string path = SettingsFilePath();
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Refresh(path);
    SettingsData all = cache.data;
    if (pending.path == path) ApplyPending(all);
    return all;
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section) {
    const std::string path = SettingsFilePath();
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Refresh(path);
    const auto* found = cache.data.FindSection(appName, section);
    std::vector<std::pair<std::string, std::string>> entries;
    if (found) entries = found->entries;
    for (const auto& [key, value] : entries) cache.seen[SeenKey(appName, section, key)] = Seen{value};
    if (pending.path == path) {
        // What is kept in memory is what this program reads, as in GetSetting.
        SettingsData kept;
        if (found) {
            for (const auto& [key, value] : entries) kept.Set(appName, section, key, value);
        }
        for (const auto& [seenKey, c] : pending.changes) {
            if (vb::UCase(c.app) == vb::UCase(appName) && vb::UCase(c.section) == vb::UCase(section))
                kept.Set(c.app, c.section, c.key, c.value);
        }
        const auto* merged = kept.FindSection(appName, section);
        return merged ? merged->entries : entries;
    }
    return entries;
}

}  // namespace registry
