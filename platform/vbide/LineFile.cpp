/*
 * Splits file bytes into lines, noting each terminator, and joins lines back with the same ends.
 * Split counts CRLF and LF, takes the more common as form_ (CRLF on a tie), and keeps per-line
 * endings only when both kinds occur. Join writes form_ after every line, or the recorded ending
 * in a mixed file, and leaves the last line bare when the file did.
 */
#include "platform/vbide/LineFile.h"

#include "platform/vb/Error.h"
#include "platform/vbide/Constants.h"

namespace vbide {

LineFile LineFile::Split(std::string_view bytes, std::vector<std::string>& lines) {
    LineFile f;
    lines.clear();
    std::vector<Eol> endings;
    std::size_t crlf = 0;
    std::size_t lf = 0;
    std::size_t pos = 0;
    const std::size_t n = bytes.size();
    while (pos < n) {
        const std::size_t nl = bytes.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.emplace_back(bytes.substr(pos));
            f.finalEol_ = false;
            break;
        }
        // A CR counts only right before the LF; any other CR stays in the line text.
        const bool cr = nl > pos && bytes[nl - 1] == '\r';
        lines.emplace_back(bytes.substr(pos, nl - pos - (cr ? 1 : 0)));
        endings.push_back(cr ? Eol::CrLf : Eol::Lf);
        (cr ? crlf : lf) += 1;
        pos = nl + 1;
    }
    f.lineCount_ = lines.size();
    // Three CRLF and one LF give CrLf as form_ and keep the endings, as the file is mixed.
    f.form_ = lf > crlf ? Eol::Lf : Eol::CrLf;
    if (crlf > 0 && lf > 0) {
        // The last line has no entry when it has no terminator; give it the common form so that the
        // vector covers every line.
        if (!f.finalEol_) endings.push_back(f.form_);
        f.endings_ = std::move(endings);
    }
    return f;
}

void LineFile::Append(std::string& out, Eol eol) {
    if (eol == Eol::CrLf) out += "\r\n";
    else out += '\n';
}

std::string LineFile::Join(const std::vector<std::string>& head, const std::vector<std::string>& body) const {
    const std::size_t count = head.size() + body.size();
    // Mixed endings are matched to lines by position, so they only fit an unchanged line count.
    if (Mixed() && count != lineCount_) {
        throw vb::Error(kErrPathFileAccess,
                        "The file mixes CRLF and LF line ends and its line count changed; not saved");
    }
    std::size_t bytes = 0;
    // Two bytes per line reserve room for CRLF, the longer ending.
    for (const auto& l : head) bytes += l.size() + 2;
    for (const auto& l : body) bytes += l.size() + 2;
    std::string out;
    out.reserve(bytes);
    std::size_t i = 0;
    auto put = [&](const std::string& line) {
        out += line;
        const bool last = i + 1 == count;
        if (!last || finalEol_) Append(out, Mixed() ? endings_[i] : form_);
        ++i;
    };
    for (const auto& l : head) put(l);
    for (const auto& l : body) put(l);
    return out;
}

}  // namespace vbide
