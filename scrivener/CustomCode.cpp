// Numbered blocks of the user's own template code, framed by marker lines, and their removal.
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/lang/LangText.h"
#include "scrivener/ProcedureWalk.h"
#include "scrivener/Scrivener.h"
#include "scrivener/StatementStarts.h"
#include "scrivener/TextRules.h"

namespace scrivener {

const char* const Scrivener::kCCBeginMarker =
    "' QVCustomCode begin - please do not modify or remove this line";
const char* const Scrivener::kCCEndMarker = "' QVCustomCode end - please do not modify or remove this line";

namespace {

// The marker text of a line: without a line number in front and without surrounding blanks.
std::string MarkerText(const std::string& line) {
    std::size_t p = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
    if (p > 0 && p < line.size() && line[p] == ':') return vb::Trim(line.substr(p + 1));
    return vb::Trim(line);
}

}  // namespace

void Scrivener::CustomCodeInserter(const std::string& sProject, const std::string& sComponent,
                                   const std::string& sMember, const std::string& sCodeToInsert,
                                   bool fNoDelimiters, int iWhere, long iLine, int ID) {
    lastOutcome_.clear();
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) {
        lastOutcome_.push_back(kSkipNotFound);
        return;
    }
    const MemberRange range = RangeOf(*codeModule, sMember);
    long declarationLines = 0;
    if (!vb::ResumeNext([&] { declarationLines = codeModule->CountOfDeclarationLines(); })) return;
    if (!range.Found || range.StartLine1 - 1 <= declarationLines) {
        lastOutcome_.push_back(range.Found ? kSkipNotAProcedure : NotFoundReason(*codeModule, sMember));
        return;
    }
    ForEachProcedure(*codeModule, sMember, [&](long s, long e) {
        return InsertCustomCode(*codeModule, s, e, sCodeToInsert, iWhere, iLine, ID, fNoDelimiters, sProject,
                                sComponent, sMember);
    });
}

void Scrivener::CustomCodeRemover(const std::string& sProject, const std::string& sComponent,
                                  const std::string& sMember, int ID) {
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) return;
    const MemberRange range = RangeOf(*codeModule, sMember);
    long declarationLines = 0;
    if (!vb::ResumeNext([&] { declarationLines = codeModule->CountOfDeclarationLines(); })) return;
    if (!range.Found || range.StartLine1 - 1 <= declarationLines) return;
    ForEachProcedure(*codeModule, sMember, [&](long s, long e) { RemoveCustomCode(*codeModule, s, e, ID); });
}

// A target line outside the procedure's own lines inserts nothing: the block would land in the header,
// the declarations or another procedure.  One line number is applied to every procedure of a scope, so
// nobody checks each place: a line inside a continued statement or before the first Case of a Select
// Case moves the block down to the next line where a statement may start.
const char* Scrivener::InsertCustomCode(vbide::CodeModule& codeModule, long startLine, long endLine,
                                        const std::string& sCodeToInsert, int iWhere, long iLine, int ID,
                                        bool fNoDelimiters, const std::string& sProject,
                                        const std::string& sComponent, const std::string& sMember) {
    if (startLine < 1 || endLine < startLine) return kSkipNoEnd;
    long target = 0;
    if (iWhere == 1) {
        target = startLine;
    } else if (iWhere == 2) {
        target = endLine;
    } else if (iWhere == 3) {
        if (iLine < 1) return kSkipNoPlace;
        if (startLine - 1 + iLine > endLine) return kSkipTooShort;
        StatementStarts starts;
        long l = startLine;
        for (; l < startLine - 1 + iLine || !starts.AtStart(); ++l) {
            if (l >= endLine) return kSkipNoPlace;
            const std::string_view line = codeModule.LineText(l);
            std::size_t first = 0;
            while (first < line.size() && vbide::lang::IsBlank(line[first])) ++first;
            if (first == line.size() || line[first] == '#') continue;  // blank lines and directives
            std::string label;
            bool labelled = false;
            GetLineLabel(line, label, labelled);
            std::string_view body = line;
            if (labelled) {
                body.remove_prefix(label.size());
                if (!body.empty() && body[0] == ':') body.remove_prefix(1);
            }
            starts.Advance(body, line);
        }
        target = l;
    } else {
        return kSkipNoPlace;
    }
    // Blank lines above the block change nothing, and a block above an empty line that a file of CRs
    // ends in LF would leave the file savable only with ends of the user's lines changed.
    target = codeModule.InsertionLine(target);
    const std::string code = ExpandMacros(sCodeToInsert, sProject, sComponent, sMember, codeModule.Parent());
    const std::string number = std::to_string(ID);
    if (!fNoDelimiters) codeModule.InsertLines(target, std::string(kCCEndMarker) + " " + number);
    if (!code.empty()) codeModule.InsertLines(target, code);
    if (!fNoDelimiters) codeModule.InsertLines(target, std::string(kCCBeginMarker) + " " + number);
    return nullptr;
}

// The marker lines must carry exactly this number: block 1 never takes block 12.
void Scrivener::RemoveCustomCode(vbide::CodeModule& codeModule, long startLine, long endLine, int ID) {
    if (startLine < 1 || endLine < startLine) return;
    const std::string number = std::to_string(ID);
    const std::string begin = std::string(kCCBeginMarker) + " " + number;
    const std::string end = std::string(kCCEndMarker) + " " + number;
    const long count = endLine - startLine + 1;
    const auto lines = text::ReadLines(codeModule, startLine, count);
    long beginLine = 0;
    long endMarkerLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string marker = MarkerText(lines[i]);
        if (beginLine == 0 && text::EqualsNoCase(marker, begin)) beginLine = startLine + static_cast<long>(i);
        if (endMarkerLine == 0 && text::EqualsNoCase(marker, end))
            endMarkerLine = startLine + static_cast<long>(i);
    }
    if (beginLine == 0 || endMarkerLine == 0 || beginLine >= endMarkerLine) return;
    codeModule.DeleteLines(beginLine, endMarkerLine - beginLine + 1);
}

}  // namespace scrivener
