// The companion-file reader on any bytes, in memory: it never fails and reads every entry as the
// profile functions would; and once a state has been stored, storing and reading it again changes
// nothing (a hand-edited file may lose what cannot be stored, such as line breaks inside a value,
// only on the first store).  What it wrote itself never reads as damaged or as another project's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "globals/CGlobals.h"
#include "holdings/ColoredItems.h"
#include "holdings/CompanionFile.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"
#include "platform/profile/IniText.h"

namespace {

std::string State(holdings::LoadedProject& p) {
    std::string s;
    for (int i = 0; i < 15; ++i) s += p.HistItems()->HistBackItem(i) + "\n" + p.HistItems()->HistNextItem(i) + "\n";
    for (const auto& x : p.ListViewItems()->NewEnum()) s += x->StoreToString() + "\n";
    for (const auto& x : p.TaskItems()->NewEnum()) s += x->StoreToString() + "|" + x->Key() + "\n";
    for (const auto& x : p.ColoredItems()->NewEnum()) s += x->StoreToString() + "\n";
    return s;
}

// GetPrivateProfileString's answer for a buffer of `size` characters, from the text itself.
std::string ProfileValue(const std::string& text, const char* section, const char* key, std::size_t size) {
    std::string value;
    if (!profile::FindProfileValue(text, section, key, value)) value = "-";
    if (value.size() >= size) value.resize(size - 1);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto oG = std::make_shared<globals::CGlobals>();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The one-pass scan the reader uses agrees with the profile function on the keys the companion
    // file uses.
    const profile::ProfileLayout layout = profile::ScanProfileText(text);
    for (const char* section : {"History", "Workbench", "Agenda", "ColoredItems", "history"}) {
        for (const char* key : {"B0", "N1", "0", "1", "2", " 0", "b14"}) {
            const std::size_t at = layout.Find(profile::FoldProfileName(section), profile::FoldProfileName(key));
            const std::string scanned =
                at == std::string_view::npos ? "-" : std::string(layout.entries[at].value.substr(0, 4095));
            if (scanned != ProfileValue(text, section, key, 4096)) std::abort();
        }
    }

    holdings::LoadedProjects projects;
    projects.SetoG(oG);
    const auto read = [&](const std::string& from, holdings::CompanionFile::ReadResult* result = nullptr) {
        auto p = projects.Add("P");
        const auto r = holdings::CompanionFile::ReadText(*p, from);
        if (result) *result = r;
        return p;
    };
    const auto stored = [](holdings::LoadedProject& p) {
        const auto out = holdings::CompanionFile::Text(p);
        if (!out) std::abort();  // the writer only builds entries the file can hold
        return *out;
    };
    const std::string first = stored(*read(text));
    holdings::CompanionFile::ReadResult again;
    const auto second = read(first, &again);
    if (again.damaged || !again.renamedFrom.empty()) std::abort();
    const std::string restored = State(*second);
    if (State(*read(stored(*second))) != restored) std::abort();
    return 0;
}
