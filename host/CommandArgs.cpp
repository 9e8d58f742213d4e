#include "host/CommandArgs.h"

#include "host/Console.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/VBComponent.h"

namespace host {

std::string A(const Word& w) {
    return vb::AnsiFromUtf8(w.text);
}

std::string Lower(const Word& w) {
    return vb::LCase(w.text);
}

long Number(const Word& w, const char* what) {
    const std::string& t = w.text;
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
        throw CommandError("\"" + A(w) + "\" is not a " + what);
    return std::stol(t);
}

std::int64_t Duration(const Word& w) {
    const std::string t = vb::LCase(w.text);
    std::size_t digits = 0;
    while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
    if (digits == 0 || digits > 9) throw CommandError("\"" + A(w) + "\" is not a duration (e.g. 500ms, 5s, 2m, 1h)");
    const std::int64_t n = std::stoll(t.substr(0, digits));
    const std::string unit = t.substr(digits);
    if (unit == "ms") return n;
    if (unit == "s") return n * 1000;
    if (unit == "m" || unit == "min") return n * 60 * 1000;
    if (unit == "h") return n * 3600 * 1000;
    throw CommandError("\"" + A(w) + "\" is not a duration (e.g. 500ms, 5s, 2m, 1h)");
}

void NeedCaretLine(const vbide::CodeModulePtr& module, long line) {
    const long count = module->CountOfLines();
    if (line <= count + 1) return;
    const auto component = module->Parent();
    throw CommandError((component ? component->Name() : std::string("the module")) + " has " + std::to_string(count) +
                       (count == 1 ? " line" : " lines") + ": line " + std::to_string(line) + " is past its end");
}

std::string JoinWords(const std::vector<Word>& a, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i].text;
    return s;
}

}  // namespace host
