#include "platform/console/TerminalAnswers.h"

#include <string>

#include "platform/vb/Encoding.h"

namespace console {

bool TerminalAnswers::ReadLine(const std::string& prompt, std::string& line) {
    out_ << vb::Utf8FromAnsi(prompt) << std::flush;
    std::string utf8;
    if (ended_ || !std::getline(in_, utf8)) {
        ended_ = true;
        out_ << "\n";
        return false;
    }
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    line = vb::AnsiFromUtf8(utf8);
    return true;
}

}  // namespace console
