/*
 * Turns a command's words into the values that commands need, and throws a CommandError naming the
 * offending word, in the IDE's code page, when a word does not fit. Number and Duration both cap
 * the digits at nine, so each value fits a long before any unit multiplies it.
 */
#include "host/CommandArgs.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "host/Console.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Numbers.h"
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
    // Nine digits at most: every number fits a long.
    const auto n = w.text.size() <= 9 ? vb::DigitsValue(w.text) : std::nullopt;
    if (!n) throw CommandError("\"" + A(w) + "\" is not a " + what);
    return static_cast<long>(*n);
}

std::int64_t Duration(const Word& w) {
    const std::string t = vb::LCase(w.text);
    // The number ends at the first non-digit, or at the end when every character is a digit:
    // "2min" gives one digit and the unit "min".
    const std::size_t digits = std::min(t.find_first_not_of("0123456789"), t.size());
    const auto value = digits <= 9 ? vb::DigitsValue(std::string_view(t).substr(0, digits)) : std::nullopt;
    if (!value) throw CommandError("\"" + A(w) + "\" is not a duration (e.g. 500ms, 5s, 2m, 1h)");
    const std::int64_t n = *value;
    const std::string unit = t.substr(digits);
    if (unit == "ms") return n;
    if (unit == "s") return n * 1000;
    if (unit == "m" || unit == "min") return n * 60 * 1000;
    // Multiplied in 64 bits, so even nine digits of hours cannot overflow: "1h" gives 3600000.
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
    // A blank goes only between words, and a `from` at or past the end gives "".
    for (std::size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i].text;
    return s;
}

}  // namespace host
