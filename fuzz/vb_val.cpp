// Number conversions on any bytes: only vb::Error may come out, and the answers must agree
// (a text IsNumeric accepts converts, one it refuses raises a type mismatch).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vb::ResumeNext([&] { (void)vb::CStr(vb::Val(text)); });
    const bool numeric = vb::IsNumeric(text);
    for (auto convert : {+[](const std::string& s) { (void)vb::CInt(s); },
                         +[](const std::string& s) { (void)vb::CLng(s); }}) {
        const long err = vb::TryStep([&] { convert(text); });
        if (numeric && err != 0 && err != vb::kErrOverflow) std::abort();
        if (!numeric && err != vb::kErrTypeMismatch && err != vb::kErrOverflow) std::abort();
    }
    vb::ResumeNext([&] { (void)vb::CBool(text); });
    return 0;
}
