// Date reading on any bytes under a few locales: only vb::Error may come out, and every text that
// reads as a date writes back to a text that reads as the same date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

namespace {

vb::Locale Pick(std::uint8_t which) {
    vb::Locale loc;
    switch (which % 4) {
        case 1: loc.shortDate = "dd.MM.yyyy", loc.longTime = "HH:mm:ss"; break;
        case 2: loc.shortDate = "yyyy-MM-dd", loc.longTime = "H:mm"; break;
        case 3: loc.shortDate = "d/M/yyyy", loc.am = "a.m.", loc.pm = "p.m."; break;
        default: break;
    }
    return loc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const vb::Locale loc = Pick(data[0]);
    vb::SetLocale(loc);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const bool isDate = vb::IsDate(text);
    vb::Date d{};
    const long err = vb::TryStep([&] { d = vb::CDate(text); });
    if (isDate != (err == 0)) std::abort();
    if (err == 0) {
        const std::string written = vb::CStr(d);
        // A long time without seconds cannot give them back; compare what it shows.
        const bool showsSeconds = loc.longTime.find('s') != std::string::npos;
        const vb::Date back = vb::CDate(written);
        if (showsSeconds && !(back == d)) std::abort();
        // Without seconds a time of 00:00:09 shows as "0:00" and reads back as midnight, which prints
        // as the date alone: the text may change once, the date it reads as may not.
        if (!(vb::CDate(vb::CStr(back)) == back)) std::abort();
    }

    // Any double as a date: formatting either works or raises.
    if (size >= 1 + sizeof(double)) {
        double v;
        std::memcpy(&v, data + 1, sizeof v);
        vb::ResumeNext([&] { (void)vb::CStr(vb::Date{v}); });
    }
    return 0;
}
