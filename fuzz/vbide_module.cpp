// The code module over arbitrary lines: loading, every query, and a few edits must not crash; an
// untouched module saves exactly what it loaded, and after the edits it answers as a module freshly
// loaded with its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/lang/CodeText.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"

namespace {

std::string Describe(vbide::CodeModule& cm) {
    std::ostringstream out;
    out << cm.CountOfLines() << " " << cm.CountOfDeclarationLines() << "\n";
    for (const vbide::MemberPtr& m : *cm.Members()) {
        out << m->Name() << " " << m->Type() << " " << m->Scope() << " " << m->CodeLocation() << "\n";
        for (long k = 0; k <= 3; ++k) {
            long start = cm.TryProcStartLine(m->Name(), k);
            long count = -1;
            vb::ResumeNext([&] { count = cm.ProcCountLines(m->Name(), k); });
            out << " " << start << " " << cm.TryProcBodyLine(m->Name(), k) << " " << count;
        }
        out << "\n";
    }
    for (long l = 1; l <= cm.CountOfLines(); ++l)
        for (long k = 0; k <= 3; ++k) out << cm.ProcOfLine(l, k) << ",";
    return out.str();
}

// Inserted text becomes lines at CR and LF; an attribute line among them is code now but hidden in
// the file once saved and read again.
bool HasAttributeLine(const std::string& text) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (vbide::CodeText::IsAttributeLine(std::string_view(text).substr(start, i - start))) return true;
        start = i + 1;
    }
    return false;
}

std::shared_ptr<vbide::CodeModule> Load(const std::vector<std::string>& lines) {
    auto cm = std::make_shared<vbide::CodeModule>(std::weak_ptr<vbide::VBComponent>());
    cm->LoadBody(lines);
    return cm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    auto cm = Load(lines);
    if (cm->SaveBody() != lines) std::abort();
    Describe(*cm);
    long sl = 1, sc = 1, el = -1, ec = -1;
    cm->Find(lines.front().substr(0, 3), sl, sc, el, ec, size % 2 == 0, size % 3 == 0, false);
    sl = 1, sc = 1, el = -1, ec = -1;
    cm->Find(lines.back().substr(0, 4), sl, sc, el, ec, false, false, true);

    // Edits at places and with texts taken from the input.
    for (size_t step = 0; step < 4 && step < lines.size(); ++step) {
        const std::string& text = lines[(step * 7) % lines.size()];
        if (HasAttributeLine(text)) continue;  // would be hidden once saved and reloaded
        const long n = cm->CountOfLines();
        const long at = n == 0 ? 1 : 1 + static_cast<long>((size + step * 31) % static_cast<size_t>(n));
        switch ((size + step) % 3) {
            case 0:
                cm->InsertLines(at, text);
                break;
            case 1:
                if (n > 0) cm->DeleteLines(at, 1 + static_cast<long>(step % 2 == 0 && at < n));
                break;
            default:
                if (n > 0) cm->ReplaceLine(at, text);
                break;
        }
        std::string got = Describe(*cm);
        if (got != Describe(*Load(cm->SaveBody()))) std::abort();
    }
    return 0;
}
