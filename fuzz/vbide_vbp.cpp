// The project-file, group-file and component-header readers over arbitrary bytes: no crash, errors
// only as vb::Error, and whatever is accepted is written back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vbide/files/ComponentFile.h"
#include "platform/vbide/files/GroupFile.h"
#include "platform/vbide/files/LineFile.h"
#include "platform/vbide/files/ProjectFile.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the reader, so one corpus covers all of them.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 4) {
            case 0: {
                auto file = vbide::ProjectFile::Parse(bytes);
                Check(file->Save() == bytes);
                (void)file->Value("Name");
                (void)file->Count("Reference");
                for (const auto& e : file->Entries()) {
                    const auto key = vbide::ProjectFile::KeyOf(e.text);
                    (void)vbide::ProjectFile::PathOfValue(key, vbide::ProjectFile::ValueOf(e.text));
                }
                break;
            }
            case 1: {
                auto group = vbide::GroupFile::Parse(bytes, "/tmp/fuzz.vbg");
                Check(group->Save({}, nullptr, "/tmp") == bytes);
                break;
            }
            case 2: {
                std::vector<std::string> body;
                std::vector<vbide::LineEnd> ends;
                const auto file = vbide::ComponentFile::Split(bytes, body, ends);
                Check(file.Text(body, ends) == bytes);
                Check(!file.Name().empty());
                break;
            }
            default: {
                std::vector<std::string> lines;
                const auto form = vbide::LineFile::Split(bytes, lines);
                Check(form.Join(lines) == bytes);
                break;
            }
        }
    } catch (const vb::Error&) {
        // Refusing input is fine; anything else escapes and is a finding.
    }
    return 0;
}
