#include "holdings/CompanionFile.h"

#include <algorithm>
#include <optional>

#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "platform/profile/ProfileSnapshot.h"
#include "holdings/TaskItems.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/IdeText.h"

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

void CompanionFile::Store(LoadedProject& project) {
    if (project.sQVI().empty()) return;
    const std::string file = vbide::ToNativePath(project.sQVI());
    const auto sections = Build(project);
    if (sections.empty()) {
        vb::ResumeNext([&] {
            if (fso::FileExists(file)) fso::Kill(file);
        });
        return;
    }
    // Written whole into a temporary file and renamed over the old one: a failure keeps the old file.
    profile::WriteWholeProfile(file, sections);
}

void CompanionFile::Read(LoadedProject& project) {
    if (project.sQVI().empty()) return;
    const std::string file = vbide::ToNativePath(project.sQVI());
    const std::string sep = Separator(project);
    // One read of the file for all entries: a lookup per entry in the file would grow with the
    // square of the number of entries.
    const profile::ProfileSnapshot snapshot = profile::ProfileSnapshot::FromFile(file);
    const auto read = [&](const std::string& section, const std::string& key) {
        return snapshot.Get(section, key, "", kBufferSize);
    };

    const auto hist = project.HistItems();
    for (int i = 0; i < HistItems::kSlots; ++i) {
        const std::string back = read("History", SlotKey('B', i));
        if (!back.empty() && ProjectPart(back, sep) == project.Key()) hist->SetHistBackItem(i, back);
        const std::string next = read("History", SlotKey('N', i));
        if (!next.empty() && ProjectPart(next, sep) == project.Key()) hist->SetHistNextItem(i, next);
    }

    const auto shortcuts = project.ListViewItems();
    for (long counter = 0;; ++counter) {
        const std::string value = read("Workbench", std::to_string(counter));
        if (value.empty()) break;
        ListViewItem item;
        item.GetFromString(value);
        if (ProjectPart(item.Key(), sep) == project.Key())
            shortcuts->Add(item.Key(), item.NodeText(), item.Image(), item.ItemColor());
    }

    const auto tasks = project.TaskItems();
    for (long counter = 0;; ++counter) {
        const std::string value = read("Agenda", std::to_string(counter));
        if (value.empty()) break;
        TaskItem task;
        task.GetFromString(value);
        tasks->Add(task.Key(), task.Name(), task.Description(), task.TimeAdded(), task.ItemColor(), "");
    }

    const auto marks = project.ColoredItems();
    for (long counter = 0;; ++counter) {
        const std::string value = read("ColoredItems", std::to_string(counter));
        if (value.empty()) break;
        ColoredItem mark;
        mark.GetFromString(value);
        marks->Add(mark.Key(), mark.Color());
    }
}

}  // namespace holdings
