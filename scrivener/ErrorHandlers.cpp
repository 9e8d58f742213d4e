// Marked error handlers: written into a procedure, and taken out again by the remover.
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "scrivener/ProcedureWalk.h"
#include "scrivener/Scrivener.h"
#include "scrivener/TextRules.h"

namespace scrivener {

const char* const Scrivener::kEHMarker = "' QVErrorHandler begin - please do not modify or remove this line";

namespace {

// The text of a line without a line number in front ("10035: "), as a numbered handler block reads.
std::string WithoutNumber(const std::string& line) {
    std::size_t p = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
    if (p == 0 || p >= line.size() || line[p] != ':') return line;
    return line.substr(p + 1);
}

}  // namespace

void Scrivener::ErrorHandlerInserter(const std::string& sProject, const std::string& sComponent,
                                     const std::string& sMember, const std::string& sEHLabel,
                                     const std::string& sEHCode) {
    lastOutcome_.clear();
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) {
        lastOutcome_.push_back(kSkipNotFound);
        return;
    }
    ForEachProcedure(*codeModule, sMember, [&](long s, long e) {
        return InsertErrorHandler(*codeModule, s, e, sProject, sComponent, sMember, sEHLabel, sEHCode);
    });
}

void Scrivener::ErrorHandlerRemover(const std::string& sProject, const std::string& sComponent,
                                    const std::string& sMember) {
    vbide::CodeModulePtr codeModule;
    if (sProject.empty() || !vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) return;
    ForEachProcedure(*codeModule, sMember,
                     [&](long s, long e) { RemoveErrorHandler(*codeModule, s, e, sMember); });
}

std::string_view Scrivener::StripLineLabel(std::string_view line) {
    const auto fromFirstNonBlank = [&](std::size_t from) {
        const std::size_t p = line.find_first_not_of(' ', from);
        return p == std::string_view::npos ? std::string_view() : line.substr(p);
    };
    // A line number written without a colon ("10 On Error GoTo hErr") is a label as well.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > 0 && digits < line.size() && line[digits] == ' ') return fromFirstNonBlank(digits);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return line;
    if (colon + 1 < line.size() && line[colon + 1] == ' ') return fromFirstNonBlank(colon + 2);
    return line;
}

const char* Scrivener::InsertErrorHandler(vbide::CodeModule& codeModule, long startLine, long endLine,
                                          const std::string& sProject, const std::string& sComponent,
                                          const std::string& sMember, const std::string& sEHLabel,
                                          const std::string& sEHCode) {
    if (startLine < 1 || endLine < startLine) return kSkipNoEnd;
    // A label that is no name, or one the procedure already has, would make code that does not compile.
    // One the procedure's code names anywhere is the user's, even where no label line shows (behind a
    // line number, after a CR within the line, or not written at all): a jump to it is the user's own
    // error handling, which the remover, knowing no better, would switch off.
    if (!text::IsIdentifier(sEHLabel)) return kSkipLabelTaken;
    for (long l = startLine; l <= endLine; ++l)
        if (text::ContainsNoCase(codeModule.LineText(l), kEHMarker)) return kSkipHasHandler;
    for (long l = startLine; l <= endLine; ++l)
        if (text::NamesWord(codeModule.LineText(l), sEHLabel)) return kSkipLabelTaken;
    const std::string memberType = MemberTypeOf(codeModule, sMember);
    if (memberType != "Sub" && memberType != "Function" && memberType != "Property") return kSkipNotAProcedure;

    // Code that switched error handling off now jumps to the new handler.
    ReplaceInModule(codeModule, "On Error Goto 0", "On Error Goto " + sEHLabel, startLine, endLine, true,
                    false, true);
    const std::string code = ExpandMacros(sEHCode, sProject, sComponent, sMember, codeModule.Parent());
    std::string block = kEHMarker;
    block.reserve(block.size() + memberType.size() + sEHLabel.size() + code.size() + 16);
    block.append("\r\nExit ").append(memberType).append("\r\n").append(sEHLabel).append(":\r\n").append(code);
    codeModule.InsertLines(endLine, block);
    // The entry line stays when the handler goes, so it is placed where its own line end keeps every
    // line of the user's with the end it has: below the empty lines that a file of CRs ends in LF.
    const long entryLine = codeModule.InsertionLine(startLine);
    // Our editor keeps keywords as they were typed, so the entry line may read "Goto" or "GoTo".
    constexpr std::string_view kEntry = "On Error GoTo ";
    const std::string_view first =
        text::TrimSpaces(StripLineLabel(text::BeforeComment(codeModule.LineText(entryLine))));
    if (text::StartsWithNoCase(first, kEntry) && text::EqualsNoCase(first.substr(kEntry.size()), sEHLabel))
        return nullptr;
    codeModule.InsertLines(entryLine, "    On Error Goto " + sEHLabel);
    return nullptr;
}

// Only a block of the shape the inserter writes is taken out (marker, Exit line, label line), and its
// label is read from the block itself: the label setting may have changed since it was written.
void Scrivener::RemoveErrorHandler(vbide::CodeModule& codeModule, long startLine, long endLine,
                                   const std::string& sMember) {
    if (startLine < 1 || endLine < startLine) return;
    const auto lines = text::ReadLines(codeModule, startLine, endLine - startLine + 1);
    std::size_t marker = 0;
    while (marker < lines.size() && !text::ContainsNoCase(lines[marker], kEHMarker)) ++marker;
    // The marker, the Exit line and the label line all lie above the End line.
    if (marker + 4 > lines.size()) return;
    if (!text::EqualsNoCase(vb::Trim(WithoutNumber(lines[marker])), kEHMarker)) return;
    const std::string memberType = MemberTypeOf(codeModule, sMember);
    if (!text::EqualsNoCase(vb::Trim(WithoutNumber(lines[marker + 1])), "Exit " + memberType)) return;
    const std::string labelLine = vb::RTrim(lines[marker + 2]);
    if (labelLine.empty() || labelLine.back() != ':') return;
    const std::string label = labelLine.substr(0, labelLine.size() - 1);
    if (!text::IsIdentifier(label)) return;

    ReplaceInModule(codeModule, "On Error Goto " + label, "On Error Goto 0", startLine, endLine, true, false,
                    true);
    const long markerLine = startLine + static_cast<long>(marker);
    codeModule.DeleteLines(markerLine, endLine - markerLine);
}

}  // namespace scrivener
