// The companion-file reader on any bytes: it never fails and reads every entry as the profile functions
// would; and once a state has been stored, storing and reading it again changes nothing (a hand-edited
// file may lose what cannot be stored, such as line breaks inside a value, only on the first store).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "globals/CGlobals.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/profile/ProfileSnapshot.h"
#include "holdings/TaskItems.h"
#include "platform/fso/FileSystem.h"
#include "platform/profile/Profile.h"

namespace {

std::string State(holdings::LoadedProject& p) {
    std::string s;
    for (int i = 0; i < 15; ++i) s += p.HistItems()->HistBackItem(i) + "\n" + p.HistItems()->HistNextItem(i) + "\n";
    for (const auto& x : p.ListViewItems()->NewEnum()) s += x->StoreToString() + "\n";
    for (const auto& x : p.TaskItems()->NewEnum()) s += x->StoreToString() + "|" + x->Key() + "\n";
    for (const auto& x : p.ColoredItems()->NewEnum()) s += x->StoreToString() + "\n";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = "/tmp/qv-fuzz-companion-" + std::to_string(::getpid()) + ".qvi";
    static const auto oG = std::make_shared<globals::CGlobals>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fso::WriteFileAtomic(file, text)) std::abort();

    // The one-pass reader agrees with the profile function on the keys the companion file uses.
    const auto snapshot = profile::ProfileSnapshot::FromText(text);
    for (const char* section : {"History", "Workbench", "Agenda", "ColoredItems", "history"}) {
        for (const char* key : {"B0", "N1", "0", "1", "2", " 0", "b14"}) {
            if (snapshot.Get(section, key, "-", 4096) != profile::GetPrivateProfileString(section, key, "-", file, 4096))
                std::abort();
        }
    }

    holdings::LoadedProjects projects;
    projects.SetoG(oG);
    const auto read = [&] {
        auto p = projects.Add("P");
        p->SetsQVI(file);
        p->GetFromFile();
        return p;
    };
    read()->StoreToFile();
    const auto second = read();
    const std::string restored = State(*second);
    second->StoreToFile();
    if (State(*read()) != restored) std::abort();
    return 0;
}
