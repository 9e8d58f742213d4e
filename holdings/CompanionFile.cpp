#include "holdings/CompanionFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/TaskItems.h"
#include "holdings/WrittenFiles.h"
#include "platform/profile/IniText.h"
#include "platform/fso/FileLock.h"
#include "platform/fso/FileSystem.h"
#include "platform/fso/NumberedCopies.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/lang/IdeText.h"

namespace holdings {

namespace {

constexpr std::size_t kBufferSize = CompanionFile::kReadLimit + 1;

std::string Separator(const LoadedProject& project) {
    return project.oG() ? project.oG()->PathSeparator() : std::string();
}

std::string ProjectPart(const std::string& path, const std::string& sep) {
    std::string proj, comp, memb;
    globals::CMemberPath::ParsePath(path, proj, comp, memb, sep);
    return proj;
}

// A line break or NUL would split the key=value line and let the rest come back as extra keys or
// sections; a blank keeps every length field true.
std::string OneLine(std::string value) {
    for (char& c : value) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    return value;
}

// Whether the profile reader gives the value back unchanged: it trims blanks around a value, takes
// off a pair of quotes and cuts at the read limit.
bool ReadsBack(const std::string& value) {
    if (value.empty() || value.size() > CompanionFile::kReadLimit) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(value.front()) || blank(value.back())) return false;
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        return false;
    return true;
}

// Every field is kept whole: the read limit is above the longest item string the writer builds.
template <class Item>
std::optional<std::string> ItemValue(const Item& item) {
    std::string value = OneLine(item.StoreToString());
    if (!ReadsBack(value)) return std::nullopt;
    return value;
}

// "B3", "N0": a history slot's key.  Appended rather than `"B" + std::to_string(slot)`, which trips a
// false -Wrestrict in GCC 12.
std::string SlotKey(char side, int slot) {
    std::string key(1, side);
    key += std::to_string(slot);
    return key;
}

void AddEntry(std::vector<profile::IniSection>& sections, const std::string& section, std::string key,
              std::string value) {
    if (sections.empty() || sections.back().name != section) sections.push_back(profile::IniSection{section, {}});
    sections.back().entries.emplace_back(std::move(key), std::move(value));
}

template <class Items, class ValueOf>
void AddItems(std::vector<profile::IniSection>& sections, const std::string& section, const Items& items,
              ValueOf valueOf) {
    // Keys stay contiguous: the reader stops at the first missing number.
    long counter = 0;
    for (const auto& item : items) {
        if (auto value = valueOf(*item)) AddEntry(sections, section, std::to_string(counter++), std::move(*value));
    }
}

// Serialises the stores of every program on the project's folder, so that none replaces the file
// between another's read and rename.  The folder itself is locked: a lock file would be left
// beside the user's project.
class FolderLock {
public:
    explicit FolderLock(const std::string& file) : lock_(Open(file), "the folder of " + file) {}
    // Another program held the folder past the wait a program on its way out allows.
    bool TimedOut() const { return lock_.TimedOut(); }

private:
    static int Open(const std::string& file) {
        const std::string folder = std::filesystem::path(file).parent_path().string();
        return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    fso::ExclusiveLock lock_;
};

// The state a companion text holds for the project, read into a project of its own.
std::unique_ptr<LoadedProject> StateIn(const LoadedProject& project, const std::string& text,
                                       CompanionFile::ReadResult* result = nullptr) {
    auto state = std::make_unique<LoadedProject>();
    // Read against the same project, so that its entries are spelled as this one's are.
    state->SetProject(project.Project());
    state->SetKey(project.Key());
    state->SetoG(project.oG());
    const auto r = CompanionFile::ReadText(*state, text);
    if (result) *result = r;
    return state;
}

// The companion text a store would write of the state `text` holds ("" when it holds nothing, or
// nothing the file can hold).
std::string StateTextIn(const LoadedProject& project, const std::string& text) {
    return CompanionFile::Text(*StateIn(project, text)).value_or("");
}

// What lets the state reach the companion file again, for what stands there now ("" when nothing
// the user can do is known).  A file kept as it is stays so while the project is open: the way takes
// effect at the project's next opening.
std::string CompanionWayOn(const std::string& file) {
    const std::string lead = "to have the state read and stored from the project's next opening on, ";
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return "";
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::string target = std::filesystem::canonical(file, ec).string();
        if (ec) return lead + "remove the link";
        return lead + "put a copy of " + target + " in the link's place";
    }
    if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
        return lead + "give the file a name of its own (copy it, then move the copy over it; its other names keep "
                      "the old content)";
    }
    if (fso::FolderRefusesWrites(file)) {
        return "to have it stored, let this user write in " + std::filesystem::path(file).parent_path().string();
    }
    return "";
}

// A file the project leaves as it is keeps what it holds: a state changed since is not stored, and
// each store says so, so that no save claims to have kept it.
void ReportUnstored(LoadedProject& project, const std::string& file) {
    const auto text = CompanionFile::Text(project);
    if (!text || *text == project.StateInKeptFile()) return;
    const std::string way = CompanionWayOn(file);
    vb::NotifyFailure("The companion file " + file + " " + project.WhyKeptAsIs() +
                      "; it is left as it is, and the project's history, workbench and tasks are not stored" +
                      (way.empty() ? "." : ": " + way + "."));
}

// A copy beside it, never over an earlier copy, before the next store leaves out what was not read.
// False (and the file is kept as it is) when no copy can be made.
bool KeepDamagedCopy(LoadedProject& project, const std::string& file, const std::string& text) {
    const std::string damaged = file + std::string(WrittenFiles::kDamaged);
    std::string copy;
    bool written = false;
    // The first name that holds nothing, taken only while it still does: another program's copy
    // (or the user's file) that appears there meanwhile is never replaced.
    for (int n = 1; n <= 99 && !written; ++n) {
        copy = n == 1 ? damaged : damaged + std::to_string(n);
        bool taken = false;
        written = fso::WriteNewFile(copy, text, taken);
        if (!written && !taken) break;
    }
    if (written) {
        vb::NotifyProblem("The companion file " + file + " is damaged; what could be read is used, and the file is "
                          "kept as " + copy + ".");
        return true;
    }
    // From now on nothing of the project's state is stored.
    project.KeepFileAsIs(file, "is damaged and cannot be copied", StateTextIn(project, text));
    vb::NotifyFailure("The companion file " + file + " is damaged and cannot be copied; it is left as it is, and the "
                      "project's history, workbench and tasks are not stored.");
    return false;
}

// A three-way merge of one collection on the entries' stored form: what the other program dropped
// (or changed) goes here too unless it was changed here as well, and what it added joins ours unless
// ours added the same.  Nothing of either side is lost; an entry both changed is kept twice.
template <class Items, class AddTo>
long MergeItems(Items& ours, const Items& before, const Items& theirs, AddTo addTo) {
    std::unordered_map<std::string, long> net;  // copies over there minus copies before
    std::unordered_map<std::string, long> oursNew;
    const auto each = [](const Items& items, auto step) {
        for (const auto& item : items.NewEnum()) {
            if (auto value = ItemValue(*item)) step(*value, item);
        }
    };
    each(theirs, [&](const std::string& v, const auto&) { ++net[v]; });
    each(before, [&](const std::string& v, const auto&) {
        --net[v];
        --oursNew[v];
    });
    long changes = 0;
    const auto mine = ours.NewEnum();
    for (long position = static_cast<long>(mine.size()); position >= 1; --position) {
        const auto value = ItemValue(*mine[static_cast<std::size_t>(position - 1)]);
        if (!value) continue;
        ++oursNew[*value];
        const auto dropped = net.find(*value);
        if (dropped == net.end() || dropped->second >= 0) continue;
        ours.Remove(position);
        ++dropped->second;
        --oursNew[*value];
        ++changes;
    }
    each(theirs, [&](const std::string& v, const auto& item) {
        auto& added = net[v];
        if (added <= 0) return;
        --added;
        auto& same = oursNew[v];
        if (same > 0) {
            --same;
            return;
        }
        addTo(*item);
        ++changes;
    });
    return changes;
}

long MergeHistory(HistItems& ours, HistItems& before, HistItems& theirs) {
    long changes = 0;
    for (int i = 0; i < HistItems::kSlots; ++i) {
        if (ours.HistBackItem(i).empty() && theirs.HistBackItem(i) != before.HistBackItem(i)) {
            ours.SetHistBackItem(i, theirs.HistBackItem(i));
            ++changes;
        }
        if (ours.HistNextItem(i).empty() && theirs.HistNextItem(i) != before.HistNextItem(i)) {
            ours.SetHistNextItem(i, theirs.HistNextItem(i));
            ++changes;
        }
    }
    return changes;
}

// Another program may have stored the file since this one read or wrote it (the same project open
// twice): its entries are taken in, so that the store replaces nothing it does not know of.  False
// when the file must be left as it is.  `asSeen` tells whether the file holds what was read or written
// last.  `read` receives the stamp of the file as read (`takenNs` the clock just before) and `disk` what it held; `wasRead` is false
// when there was no file to read (then `read` is the stamp of whatever stands there).
bool TakeInChangesOnDisk(LoadedProject& project, const std::string& file, bool& asSeen, fso::FileStamp& read,
                         std::int64_t& takenNs, std::string& disk, bool& wasRead) {
    asSeen = false;
    disk.clear();
    takenNs = fso::NowNs();
    wasRead = fso::ReadFile(file, disk, nullptr, false, &read);
    if (!wasRead) {
        read = fso::StampOf(file);
        return true;  // none yet
    }
    asSeen = project.FileSeen() && *project.FileSeen() == disk;
    if (asSeen) return true;
    CompanionFile::ReadResult result;
    const auto theirs = StateIn(project, disk, &result);
    if (result.damaged && !KeepDamagedCopy(project, file, disk)) return false;
    const auto before = StateIn(project, project.FileSeen().value_or(""));
    long changes = MergeHistory(*project.HistItems(), *before->HistItems(), *theirs->HistItems());
    changes += MergeItems(*project.ListViewItems(), *before->ListViewItems(), *theirs->ListViewItems(),
                          [&](const ListViewItem& i) {
                              project.ListViewItems()->Add(i.Key(), i.NodeText(), i.Image(), i.ItemColor());
                          });
    changes += MergeItems(*project.TaskItems(), *before->TaskItems(), *theirs->TaskItems(), [&](const TaskItem& t) {
        project.TaskItems()->Add(t.Key(), t.Name(), t.Description(), t.TimeAdded(), t.ItemColor(), "");
    });
    changes += MergeItems(*project.ColoredItems(), *before->ColoredItems(), *theirs->ColoredItems(),
                          [&](const ColoredItem& m) { project.ColoredItems()->Add(m.Key(), m.Color()); });
    if (changes > 0) {
        vb::Notify("The companion file " + file + " was changed by another program since it was read; its entries "
                   "are kept together with this program's.");
    }
    return true;
}

// How often a store starts again from what another program saved meanwhile before it keeps the
// state aside.
constexpr int kWriteAttempts = 20;

// Another program saved the file between each of this program's reads and its rename: the file is
// left as it saved it, and the state this program would have stored is kept beside it.
void KeepWhileChanging(const std::string& file, const std::string& text) {
    const std::string copy = fso::NumberedCopies::WriteNext(file, std::string(WrittenFiles::kRecovered), text);
    const std::string changing = "The companion file " + file + " was saved by another program at each of " +
                                 std::to_string(kWriteAttempts) + " tries to store the project's state in it";
    if (copy.empty()) {
        vb::NotifyFailure(changing + "; the project's history, workbench and tasks are not stored.");
        return;
    }
    vb::NotifyFailure(changing + "; it is left as that program saved it, and the project's history, workbench "
                                 "and tasks are kept as " + copy + ".");
}

// The program is on its way out and another holds the project's folder: what would be stored is
// kept as a recovery copy beside the file, which stays as the other program leaves it.
void KeepWhileLocked(LoadedProject& project, const std::string& file) {
    const auto text = CompanionFile::Text(project);
    if (text && project.FileSeen() == *text) return;  // nothing new to keep
    const std::string copy = text && !text->empty() ? fso::NumberedCopies::WriteNext(file, std::string(WrittenFiles::kRecovered), *text) : "";
    if (copy.empty()) {
        vb::NotifyFailure("The companion file " + file + " is locked by another program; the project's history, "
                          "workbench and tasks are not stored.");
        return;
    }
    vb::NotifyFailure("The companion file " + file + " is locked by another program; the project's history, "
                      "workbench and tasks are kept as " + copy + ".");
}

}  // namespace

std::vector<profile::IniSection> CompanionFile::Build(LoadedProject& project) {
    std::vector<profile::IniSection> sections;
    const std::string sep = Separator(project);
    const auto hist = project.HistItems();

    // Empty slots are passed over rather than ending the list: a file read with a gap must not lose
    // the entries behind it on the next store.
    for (int i = 0; i < HistItems::kSlots; ++i) {
        const std::string path = OneLine(hist->HistBackItem(i));
        if (path.empty() || !vbide::SameName(ProjectPart(path, sep), project.Key()) || !ReadsBack(path)) continue;
        AddEntry(sections, "History", SlotKey('B', i), path);
    }
    for (int i = 0; i < HistItems::kSlots; ++i) {
        const std::string path = OneLine(hist->HistNextItem(i));
        if (path.empty() || !ReadsBack(path)) continue;
        AddEntry(sections, "History", SlotKey('N', i), path);
    }
    AddItems(sections, "Workbench", project.ListViewItems()->NewEnum(), ItemValue<ListViewItem>);
    AddItems(sections, "Agenda", project.TaskItems()->NewEnum(), ItemValue<TaskItem>);
    AddItems(sections, "ColoredItems", project.ColoredItems()->NewEnum(), ItemValue<ColoredItem>);
    return sections;
}

std::optional<std::string> CompanionFile::Text(LoadedProject& project) {
    std::string text;
    if (!profile::BuildProfileText(Build(project), text)) return std::nullopt;
    return text;
}

void CompanionFile::Store(LoadedProject& project) {
    if (project.sQVI().empty()) return;
    const std::string file = vbide::ToNativePath(project.sQVI());
    if (project.FileKeptAsIs() == file) return ReportUnstored(project, file);
    // A link is left as it is: the user put it there, and what it points to is no file of this
    // project's to write through.
    const fso::FileProblem problem = fso::WriteProblem(file);
    if (problem != fso::FileProblem::None && problem != fso::FileProblem::Failed) {
        // A read-only file holds what it holds; a link, a folder or a special file nothing of the
        // project's that this program read.
        std::string there;
        if (problem == fso::FileProblem::ReadOnly && fso::ReadFile(file, there, nullptr, false))
            there = StateTextIn(project, there);
        else
            there.clear();
        project.KeepFileAsIs(file, fso::ProblemText(problem), there);
        return ReportUnstored(project, file);
    }
    // Another program storing the same file waits until this one has read, merged and replaced it.
    const FolderLock lock(file);
    if (lock.TimedOut()) {
        KeepWhileLocked(project, file);
        return;
    }
    for (int attempt = 1;; ++attempt) {
        bool asSeen = false;
        fso::FileStamp read;
        std::string disk;
        bool readable = false;
        std::int64_t takenNs = 0;
        if (!TakeInChangesOnDisk(project, file, asSeen, read, takenNs, disk, readable)) return;
        const auto text = Text(project);
        if (!text) return;  // an entry the file cannot hold: the old file stays whole
        // Every save stores it: a file that holds this already stays.
        if (asSeen && !text->empty() && project.FileSeen() == *text) return;
        // The folder's lock keeps out only the programs that take it: an editor saving the file
        // between the read and the rename (or the removal) would lose its save to the older text.  A
        // file that could not be read is judged by its stamp alone.
        const auto unchanged = [&](const std::string& at) {
            return readable || !read.exists ? fso::StillAsRead(at, read, disk, takenNs) : fso::StillAsStamped(at, read);
        };
        if (text->empty()) {
            struct stat st {};
            const bool there = ::lstat(file.c_str(), &st) == 0;
            std::string why;
            bool changed = false;
            if (!there || !S_ISREG(st.st_mode) || fso::RemoveFileLookingAgain(file, unchanged, changed, &why)) {
                project.SetFileSeen(std::nullopt);
                return;
            }
            if (!changed) {
                vb::NotifyFailure("The companion file " + file + " holds nothing to keep but cannot be removed" +
                                  (why.empty() ? "" : ": " + why) + "; it is left as it is.");
                return;
            }
            if (attempt == kWriteAttempts) {
                vb::NotifyFailure("The companion file " + file + " was saved by another program at each of " +
                                  std::to_string(kWriteAttempts) + " tries to remove it; it is left as that program "
                                  "saved it.");
                return;
            }
            if (readable) project.SetFileSeen(disk);
            continue;
        }
        // Written whole into a temporary file and renamed over the old one: a failure keeps the old
        // file.  Within a save, its folder is synced with the project's files when the save ends.
        std::string why;
        bool changed = false;
        if (fso::WriteFileLookingAgain(file, *text, unchanged, changed, nullptr, fso::LinkRule::Refuse, nullptr,
                                       fso::FolderSync::AtBatchEnd, &why)) {
            project.SetFileSeen(*text);
            return;
        }
        if (!changed) {
            vb::NotifyFailure("The companion file " + file + " cannot be written" + (why.empty() ? "" : ": " + why) +
                              "; the project's history, workbench and tasks are not stored.");
            return;
        }
        if (attempt == kWriteAttempts) return KeepWhileChanging(file, *text);
        // What was taken in is now the project's own: the next look compares with it.
        if (readable) project.SetFileSeen(disk);
    }
}

namespace {

// The entries of the text read as the state of project `readAs`, into `project`.
CompanionFile::ReadResult ReadTextAs(LoadedProject& project, const std::string& fileText, const std::string& readAs) {
    const std::string sep = Separator(project);
    // An editor that saves as UTF-8 may put a byte-order mark first; what follows is then UTF-8.
    // Text that does not come back as it was from Windows-1252 is read as it stands, and kept.
    bool foreignText = false;
    std::string decoded;
    const bool utf8 = fileText.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (utf8) {
        decoded = vb::AnsiFromUtf8(fileText.substr(3));
        if (vb::Utf8FromAnsi(decoded) != std::string_view(fileText).substr(3)) {
            foreignText = true;
            decoded = fileText.substr(3);
        }
    }
    const std::string& text = utf8 ? decoded : fileText;
    // One pass over the text finds every entry; each is then looked up where it lies, and marked when
    // the reader takes it in: what it does not take in would be gone after the next store.  A lookup
    // per entry in the file, or a copy of every name for the marks, made a large file slow to read.
    const profile::ProfileLayout layout = profile::ScanProfileText(text);
    std::vector<bool> taken(layout.entries.size(), false);
    // The value of an entry as the profile reader gives it back ("" when there is none), marked as taken.
    const auto take = [&](const char* section, const std::string& key) -> std::string {
        const std::size_t at = layout.Find(profile::FoldProfileName(section), profile::FoldProfileName(key));
        if (at == std::string_view::npos) return {};
        taken[at] = true;
        const std::string_view value = layout.entries[at].value;
        return std::string(value.substr(0, std::min(value.size(), kBufferSize - 1)));
    };
    // Records the item reader does not take in whole (not an item string, text after the last field,
    // a length past the text, a number or date that does not convert, a task without a name).
    bool recordsWhole = true;
    // Entries that name their project (history, shortcuts, colour marks): whether this one's, or only
    // another's.
    long own = 0;
    long others = 0;
    std::string other;
    // Only an entry the writer stores again is counted (`kept`): one that judged the file and then
    // went at the next store would leave the file naming another project when read back, and the
    // same file would be taken over at one reading and not at the next.
    const auto owner = [&](const std::string& path, bool kept, bool bareNamesAProject) {
        const std::string proj = ProjectPart(path, sep);
        if (proj.empty()) return false;
        if (vbide::SameName(proj, readAs)) {
            if (kept) ++own;
            return true;
        }
        if (!kept) return false;
        // A bare name in the history is no path of a project, and a rename leaves it as it is: taken
        // over under it, the file would still name only another project when read back.
        if (!bareNamesAProject && proj.size() == path.size()) return false;
        if (others++ == 0) other = proj;
        return false;
    };
    const auto keptPath = [](const std::string& path) { return ReadsBack(OneLine(path)); };

    const auto hist = project.HistItems();
    for (int i = 0; i < HistItems::kSlots; ++i) {
        const std::string back = take("History", SlotKey('B', i));
        if (!back.empty() && owner(back, keptPath(back), false)) hist->SetHistBackItem(i, back);
        const std::string next = take("History", SlotKey('N', i));
        if (!next.empty() && owner(next, keptPath(next), false)) hist->SetHistNextItem(i, next);
    }

    const auto shortcuts = project.ListViewItems();
    for (long counter = 0;; ++counter) {
        const std::string value = take("Workbench", std::to_string(counter));
        if (value.empty()) break;
        ListViewItem item;
        recordsWhole = item.GetFromString(value) && recordsWhole;
        if (owner(item.Key(), ItemValue(item).has_value(), true)) shortcuts->Add(item.Key(), item.NodeText(), item.Image(), item.ItemColor());
    }

    const auto tasks = project.TaskItems();
    for (long counter = 0;; ++counter) {
        const std::string value = take("Agenda", std::to_string(counter));
        if (value.empty()) break;
        TaskItem task;
        recordsWhole = task.GetFromString(value) && recordsWhole;
        // The task editor refuses a task without a name: none is made here either.
        if (task.Name().empty()) {
            recordsWhole = false;
            continue;
        }
        tasks->Add(task.Key(), task.Name(), task.Description(), task.TimeAdded(), task.ItemColor(), "");
    }

    const auto marks = project.ColoredItems();
    for (long counter = 0;; ++counter) {
        const std::string value = take("ColoredItems", std::to_string(counter));
        if (value.empty()) break;
        ColoredItem mark;
        recordsWhole = mark.GetFromString(value) && recordsWhole;
        // A mark of another project is kept as it always was; a mark names its project all the same.
        owner(mark.Key(), ItemValue(mark).has_value(), true);
        marks->Add(mark.Key(), mark.Color());
    }

    CompanionFile::ReadResult result;
    // A shadowed entry is never taken in.
    result.damaged = foreignText || !recordsWhole || text.find('\0') != std::string::npos || layout.strayLines > 0 ||
                     std::find(taken.begin(), taken.end(), false) != taken.end();
    if (own == 0 && others > 0) result.renamedFrom = other;
    return result;
}

// Names compare without letter case: an entry naming the project, its component or its member in
// other letter case (written by hand, or before a rename that changed only the case) is the
// project's own.  It is spelled as the project and the IDE name them now, so that it meets the keys
// the windows build from those names.
void SpellAsNamed(LoadedProject& project) {
    const std::string sep = Separator(project);
    const auto own = project.Project();
    const auto spelled = [&](std::string path) {
        globals::CMemberPath::Respell(path, project.Key(), own, sep);
        return path;
    };
    const auto hist = project.HistItems();
    for (int i = 0; i < HistItems::kSlots; ++i) {
        if (const auto back = hist->HistBackItem(i); !back.empty()) hist->SetHistBackItem(i, spelled(back));
        if (const auto next = hist->HistNextItem(i); !next.empty()) hist->SetHistNextItem(i, spelled(next));
    }
    for (const auto& item : project.ListViewItems()->NewEnum()) item->SetKey(spelled(item->Key()));
    for (const auto& mark : project.ColoredItems()->NewEnum()) mark->SetKey(spelled(mark->Key()));
}

// Every entry of the project's state gone, as before its file was read.
void Empty(LoadedProject& project) {
    project.HistItems()->ClearBackHistory();
    project.HistItems()->ClearNextHistory();
    while (project.ListViewItems()->Count() > 0) project.ListViewItems()->Remove(1L);
    while (project.TaskItems()->Count() > 0) project.TaskItems()->Remove(1L);
    while (project.ColoredItems()->Count() > 0) project.ColoredItems()->Remove(1L);
}

}  // namespace

CompanionFile::ReadResult CompanionFile::ReadText(LoadedProject& project, const std::string& text) {
    ReadResult result = ReadTextAs(project, text, project.Key());
    if (result.renamedFrom.empty()) {
        SpellAsNamed(project);
        return result;
    }
    // Nothing in the file names this project, only another one: the file is named after this
    // project's own file, so it is this project's state from before its Name was changed outside
    // the suite (by hand, by another tool, or a project file cut off before its Name line).  Its
    // entries are this project's, under the name it has now; stored under the old one, nothing
    // added from now on would ever be read back.
    const std::string old = result.renamedFrom;
    Empty(project);
    result = ReadTextAs(project, text, old);
    project.ProjectRenamed(old, project.Key(), Separator(project));
    SpellAsNamed(project);
    result.renamedFrom = old;
    return result;
}

void CompanionFile::Read(LoadedProject& project) {
    if (project.sQVI().empty()) return;
    const std::string file = vbide::ToNativePath(project.sQVI());
    std::string text;
    fso::FileProblem problem = fso::FileProblem::None;
    std::string why;
    // Not through a link: what it points to is nothing of this project's, and it would end up
    // copied beside the project if it read as damaged.
    if (!fso::ReadFile(file, text, &problem, false, nullptr, &why)) {
        if (problem == fso::FileProblem::Missing) return;
        project.KeepFileAsIs(file, fso::ProblemText(problem, why), "");
        const std::string way = CompanionWayOn(file);
        vb::NotifyProblem("The companion file " + file + " " + fso::ProblemText(problem, why) +
                          "; it is not read, and left as it is" + (way.empty() ? "." : ": " + way + "."));
        return;
    }
    const ReadResult result = ReadText(project, text);
    if (!result.renamedFrom.empty()) {
        vb::Notify("The companion file " + file + " holds the state of project '" + result.renamedFrom +
                   "', the name this project had before; it is taken over under the project's name '" +
                   project.Key() + "' and stored so from now on.");
    }
    if (!result.damaged || KeepDamagedCopy(project, file, text)) project.SetFileSeen(text);
}

}  // namespace holdings
