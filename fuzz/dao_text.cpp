// The text rules of the database layer over arbitrary bytes: Jet SQL translation never breaks,
// the key order is a consistent order, and Windows-1252 text survives the trip through UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dao/JetSql.h"
#include "platform/dao/Win1252.h"

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    using namespace dao::detail;

    (void)TranslateJetSql(in);
    (void)IsSelect(in);

    if (Utf8ToWin1252(Win1252ToUtf8(in)) != in) std::abort();

    // The first byte splits the rest into two texts, compared raw (as UTF-8 from the file) and
    // after conversion.
    const std::size_t cut = size == 0 ? 0 : static_cast<unsigned char>(in[0]) % size;
    const std::string a = in.substr(0, cut), b = in.substr(cut);
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{Win1252ToUtf8(a), Win1252ToUtf8(b)}}) {
        if (CompareNoCase(x, x) != 0) std::abort();
        if (Sign(CompareNoCase(x, y)) != -Sign(CompareNoCase(y, x))) std::abort();
    }
    return 0;
}
