/*
 * Turns the caption's mark-up into styled runs: Runs walks the caption once, and PlainText and
 * RenderValue each build their text from its result.
 */
#include "platform/forms/MarkupLabel.h"

#include <cctype>

#include "platform/vb/Ascii.h"

namespace forms {


std::vector<MarkupLabel::Run> MarkupLabel::Runs() const {
    std::vector<Run> runs;
    Run current;
    // Empty runs are dropped but the styles carry on: in "a<b><i>c" the runs are "a" plain and "c"
    // bold italic.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    std::size_t i = 0;
    while (i < caption_.size()) {
        if (caption_[i] == '<') {
            const std::size_t close = caption_.find('>', i);
            if (close != std::string::npos) {
                // Tags match case-insensitively but exactly: "<B>" counts, "<b x>" stays as text.
                const std::string tag = vb::AsciiLower(caption_.substr(i + 1, close - i - 1));
                bool* flag = nullptr;
                bool on = true;
                std::string name = tag;
                if (!name.empty() && name[0] == '/') {
                    on = false;
                    name = name.substr(1);
                }
                if (name == "b" || name == "bold") flag = &current.bold;
                else if (name == "i" || name == "italic") flag = &current.italic;
                else if (name == "u" || name == "underline") flag = &current.underline;
                if (flag) {
                    flush();
                    *flag = on;
                    i = close + 1;
                    continue;
                }
                if (tag == "br" || tag == "br/") {
                    current.text += "\r\n";
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that opens no known tag, or has no later '>', is kept as a character, so the whole
        // tag shows as written.
        current.text += caption_[i++];
    }
    flush();
    return runs;
}

std::string MarkupLabel::PlainText() const {
    std::string out;
    for (const auto& r : Runs()) out += r.text;
    return out;
}

std::string MarkupLabel::RenderValue() const {
    std::string out;
    for (const auto& r : Runs()) {
        std::string t = r.text;
        if (r.underline) t = "_" + t + "_";
        if (r.italic) t = "/" + t + "/";
        if (r.bold) t = "*" + t + "*";
        out += t;
    }
    return Quote(out);
}

}  // namespace forms
