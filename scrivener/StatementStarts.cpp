#include "scrivener/StatementStarts.h"

#include "platform/vb/TextLines.h"
#include "platform/vbide/lang/LangText.h"
#include "scrivener/TextRules.h"

namespace scrivener {

std::string_view StatementStarts::LastStatement(std::string_view body, bool& split) {
    split = false;
    std::size_t start = 0;
    std::size_t end = body.size();
    // Only quotes, comment marks and colons matter here; the bytes between are passed over in bulk.
    const auto next = [&](std::size_t from) { return vb::FirstOf(body, from, '"', '\'', ':'); };
    for (std::size_t i = next(0); i != std::string_view::npos; i = next(i + 1)) {
        const char c = body[i];
        if (c == '"') {
            const std::size_t close = body.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\'') {
            end = i;
            break;
        } else if (c == ':') {
            if (i + 1 < body.size() && body[i + 1] == '=') {
                ++i;
                continue;
            }
            split = true;
            start = i + 1;
        }
    }
    if (start > end) start = end;
    return body.substr(start, end - start);
}

bool StatementStarts::OpensSelect(std::string_view statement) {
    statement.remove_prefix(vbide::lang::SkipBlanks(statement));
    if (!text::StartsWithNoCase(statement, "Select") || statement.size() < 7 ||
        !vbide::lang::IsBlank(statement[6])) {
        return false;
    }
    statement.remove_prefix(vbide::lang::SkipBlanks(statement, 6));
    return text::StartsWithNoCase(statement, "Case") &&
           (statement.size() == 4 || vbide::lang::IsBlank(statement[4]));
}

bool StatementStarts::IsComment(std::string_view body) {
    body.remove_prefix(vbide::lang::SkipBlanks(body));
    if (!body.empty() && body[0] == '\'') return true;
    return text::StartsWithNoCase(body, "Rem") && (body.size() == 3 || !vbide::lang::IsWordChar(body[3]));
}

void StatementStarts::Advance(std::string_view body, std::string_view line) {
    bool split = false;
    const std::string_view last = LastStatement(body, split);
    if (!continued_) {
        // Only comments may stand between Select Case and its first Case; they keep the state.
        if (!(afterSelect_ && IsComment(body))) afterSelect_ = OpensSelect(last);
    } else if (split) {
        // A statement after a ':' on a line a continued one joins to.
        afterSelect_ = OpensSelect(last);
    }
    continued_ = vbide::lang::Continues(line);
}

}  // namespace scrivener
