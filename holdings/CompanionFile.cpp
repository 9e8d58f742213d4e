#include "holdings/CompanionFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/TaskItems.h"
#include "platform/profile/IniText.h"
#include "platform/profile/ProfileSnapshot.h"
#include "platform/fso/FileSystem.h"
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

// Shortens `text` so that `render()` fits the read limit, if it can; the length fields are rebuilt
// by render() each time, so they always match.
template <class SetText, class Render>
std::string ShortenToFit(std::string text, SetText set, Render render) {
    std::string value = render();
    while (value.size() > CompanionFile::kReadLimit && !text.empty()) {
        const std::size_t excess = value.size() - CompanionFile::kReadLimit;
        // The writer never stores more than 99,999 characters of a field, whatever the text holds.
        std::size_t len = std::min(text.size(), std::size_t{99999});
        len -= std::min(len, excess);
        text.resize(len);
        set(text);
        value = render();
    }
    return value;
}

std::optional<std::string> TaskValue(const TaskItem& task) {
    TaskItem copy = task;
    const auto render = [&] { return OneLine(copy.StoreToString()); };
    std::string value = ShortenToFit(copy.Description(), [&](const std::string& t) { copy.SetDescription(t); }, render);
    if (value.size() > CompanionFile::kReadLimit)
        value = ShortenToFit(copy.Name(), [&](const std::string& t) { copy.SetName(t); }, render);
    if (!ReadsBack(value)) return std::nullopt;
    return value;
}

std::optional<std::string> ShortcutValue(const ListViewItem& item) {
    ListViewItem copy = item;
    const auto render = [&] { return OneLine(copy.StoreToString()); };
    const std::string value = ShortenToFit(copy.NodeText(), [&](const std::string& t) { copy.SetNodeText(t); }, render);
    if (!ReadsBack(value)) return std::nullopt;
    return value;
}

std::optional<std::string> MarkValue(const ColoredItem& mark) {
    const std::string value = OneLine(mark.StoreToString());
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

}  // namespace

std::vector<profile::IniSection> CompanionFile::Build(LoadedProject& project) {
    std::vector<profile::IniSection> sections;
    const std::string sep = Separator(project);
    const auto hist = project.HistItems();

    // Empty slots are passed over rather than ending the list: a file read with a gap must not lose
    // the entries behind it on the next store.
    for (int i = 0; i < HistItems::kSlots; ++i) {
        const std::string path = OneLine(hist->HistBackItem(i));
        if (path.empty() || ProjectPart(path, sep) != project.Key() || !ReadsBack(path)) continue;
        AddEntry(sections, "History", SlotKey('B', i), path);
    }
    for (int i = 0; i < HistItems::kSlots; ++i) {
        const std::string path = OneLine(hist->HistNextItem(i));
        if (path.empty() || !ReadsBack(path)) continue;
        AddEntry(sections, "History", SlotKey('N', i), path);
    }
    AddItems(sections, "Workbench", project.ListViewItems()->NewEnum(), ShortcutValue);
    AddItems(sections, "Agenda", project.TaskItems()->NewEnum(), TaskValue);
    AddItems(sections, "ColoredItems", project.ColoredItems()->NewEnum(), MarkValue);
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
    if (project.FileKeptAsIs() == file) return;
    // A link is replaced (as a backup's is): what it points to is no file of this project's.
    const fso::FileProblem problem = fso::WriteProblem(file, fso::LinkRule::Replace);
    if (problem != fso::FileProblem::None && problem != fso::FileProblem::Failed) {
        project.KeepFileAsIs(file);
        vb::Notify("The companion file " + file + " " + fso::ProblemText(problem) +
                   "; it is left as it is, and the project's history, workbench and tasks are not stored.");
        return;
    }
    const auto text = Text(project);
    if (!text) return;  // an entry the file cannot hold: the old file stays whole
    if (text->empty()) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(file.c_str());
        return;
    }
    // Written whole into a temporary file and renamed over the old one: a failure keeps the old file.
    if (!fso::WriteFileAtomic(file, *text, nullptr, fso::LinkRule::Replace)) {
        vb::Notify("The companion file " + file + " cannot be written; the project's history, workbench and tasks "
                   "are not stored.");
    }
}

CompanionFile::ReadResult CompanionFile::ReadText(LoadedProject& project, const std::string& text) {
    const std::string sep = Separator(project);
    // One read of the text for all entries: a lookup per entry in the file would grow with the
    // square of the number of entries.
    const profile::ProfileSnapshot snapshot = profile::ProfileSnapshot::FromText(text);
    const auto read = [&](const std::string& section, const std::string& key) {
        return snapshot.Get(section, key, "", kBufferSize);
    };
    // What the reader takes in; what it does not would be gone after the next store.
    std::set<std::pair<std::string, std::string>> taken;
    const auto take = [&](const char* section, const std::string& key) {
        taken.emplace(profile::FoldProfileName(section), profile::FoldProfileName(key));
    };
    // Entries that name their project: whether this one's, or only another's.
    long own = 0;
    long others = 0;
    std::string other;
    const auto owner = [&](const std::string& path) {
        const std::string proj = ProjectPart(path, sep);
        if (proj == project.Key()) {
            ++own;
            return true;
        }
        if (others++ == 0) other = proj;
        return false;
    };

    const auto hist = project.HistItems();
    for (int i = 0; i < HistItems::kSlots; ++i) {
        take("History", SlotKey('B', i));
        take("History", SlotKey('N', i));
        const std::string back = read("History", SlotKey('B', i));
        if (!back.empty() && owner(back)) hist->SetHistBackItem(i, back);
        const std::string next = read("History", SlotKey('N', i));
        if (!next.empty() && ProjectPart(next, sep) == project.Key()) hist->SetHistNextItem(i, next);
    }

    const auto shortcuts = project.ListViewItems();
    for (long counter = 0;; ++counter) {
        take("Workbench", std::to_string(counter));
        const std::string value = read("Workbench", std::to_string(counter));
        if (value.empty()) break;
        ListViewItem item;
        item.GetFromString(value);
        if (owner(item.Key())) shortcuts->Add(item.Key(), item.NodeText(), item.Image(), item.ItemColor());
    }

    const auto tasks = project.TaskItems();
    for (long counter = 0;; ++counter) {
        take("Agenda", std::to_string(counter));
        const std::string value = read("Agenda", std::to_string(counter));
        if (value.empty()) break;
        TaskItem task;
        task.GetFromString(value);
        tasks->Add(task.Key(), task.Name(), task.Description(), task.TimeAdded(), task.ItemColor(), "");
    }

    const auto marks = project.ColoredItems();
    for (long counter = 0;; ++counter) {
        take("ColoredItems", std::to_string(counter));
        const std::string value = read("ColoredItems", std::to_string(counter));
        if (value.empty()) break;
        ColoredItem mark;
        mark.GetFromString(value);
        marks->Add(mark.Key(), mark.Color());
    }

    ReadResult result;
    const profile::ProfileLayout layout = profile::ScanProfileText(text);
    result.damaged = text.find('\0') != std::string::npos || layout.strayLines > 0 ||
                     std::any_of(layout.entries.begin(), layout.entries.end(), [&](const profile::ProfileEntry& e) {
                         return e.shadowed || !taken.count({e.section, e.key});
                     });
    // The file is only another project's when nothing in it names this one: the project file lost
    // its name, or the folder holds someone else's state.
    if (own == 0 && others > 0) result.otherProject = other;
    return result;
}

void CompanionFile::Read(LoadedProject& project) {
    if (project.sQVI().empty()) return;
    const std::string file = vbide::ToNativePath(project.sQVI());
    std::string text;
    fso::FileProblem problem = fso::FileProblem::None;
    // Not through a link: what it points to is nothing of this project's, and it would end up
    // copied beside the project if it read as damaged.
    if (!fso::ReadFile(file, text, &problem, false)) {
        if (problem == fso::FileProblem::Missing) return;
        if (problem == fso::FileProblem::Link) {
            vb::Notify("The companion file " + file + " " + fso::ProblemText(problem) +
                       "; it is not read, and is replaced by a regular file when the project's state is stored.");
            return;
        }
        project.KeepFileAsIs(file);
        vb::Notify("The companion file " + file + " " + fso::ProblemText(problem) + "; it is not read, and left as it is.");
        return;
    }
    const ReadResult result = ReadText(project, text);
    if (!result.otherProject.empty()) {
        project.KeepFileAsIs(file);
        vb::Notify("The companion file " + file + " holds the state of project '" + result.otherProject + "', not of '" +
                   project.Key() + "'; it is left as it is.");
        return;
    }
    if (!result.damaged) return;
    // A copy beside it, never over an earlier copy, before the next store leaves out what was not read.
    std::string copy = file + ".damaged";
    for (int n = 2; fso::WriteProblem(copy) != fso::FileProblem::None || fso::FileExists(copy); ++n) {
        if (n > 99) {
            copy.clear();
            break;
        }
        copy = file + ".damaged" + std::to_string(n);
    }
    if (!copy.empty() && fso::WriteFileAtomic(copy, text)) {
        vb::Notify("The companion file " + file + " is damaged; what could be read is used, and the file is kept as " +
                   copy + ".");
        return;
    }
    project.KeepFileAsIs(file);
    vb::Notify("The companion file " + file + " is damaged and cannot be copied; it is left as it is.");
}

}  // namespace holdings
