// Reading the user's code: caret questions, member-type words, selections, and the line ranges of a
// member that the inserters and removers edit.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "platform/vb/Ascii.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/lang/LangText.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Screen.h"
#include "scrivener/Scrivener.h"
#include "scrivener/StatementStarts.h"
#include "scrivener/TextRules.h"

namespace scrivener {

namespace {

bool IsModifier(std::string_view word) {
    using namespace std::string_view_literals;
    for (const std::string_view modifier : {"Public"sv, "Private"sv, "Friend"sv, "Static"sv}) {
        if (text::EqualsNoCase(word, modifier)) return true;
    }
    return false;
}

}  // namespace

vbide::CodeModulePtr Scrivener::CodeModuleOf(const std::string& sProject,
                                             const std::string& sComponent) const {
    return ComponentOf(sProject, sComponent)->CodeModule();
}

vbide::VBComponentPtr Scrivener::ComponentOf(const std::string& sProject,
                                             const std::string& sComponent) const {
    if (!oG_ || !oG_->VBInstance()) throw vb::Error(vb::kErrObjectRequired);
    // The project the name means to the user's action: a same-named copy opened beside the project
    // the command works in is never edited in its place.
    const auto project = globals::ProjectResolver::Project(*oG_, sProject);
    LastLookup& last = lastLookup_;
    if (last.projectObject.lock() == project && text::EqualsNoCase(last.component, sComponent)) {
        const auto component = last.componentObject.lock();
        if (component && last.componentIndex <= project->VBComponents()->Count() &&
            project->VBComponents()->Item(last.componentIndex) == component &&
            text::EqualsNoCase(component->Name(), sComponent)) {
            return component;
        }
    }
    const auto component = project->VBComponents()->Item(sComponent);
    last = LastLookup{sProject, sComponent, 0, 0, project, component};
    // Each component is in its collection once.  The walk runs at every change of module, so it
    // compares the pointers in place instead of copying each item out.
    long i = 1;
    for (const auto& c : *project->VBComponents()) {
        if (c == component) {
            last.componentIndex = i;
            break;
        }
        ++i;
    }
    return component;
}

vbide::CodeModulePtr Scrivener::ActiveProjectCodeModule(const std::string& sComponent) const {
    if (!oG_ || !oG_->VBInstance()) throw vb::Error(vb::kErrObjectRequired);
    const auto project = oG_->VBInstance()->ActiveVBProject();
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    return project->VBComponents()->Item(sComponent)->CodeModule();
}

vbide::CodePanePtr Scrivener::ActiveCodePane() const {
    vbide::CodePanePtr pane;
    vb::ResumeNext([&] {
        if (oG_ && oG_->VBInstance()) pane = oG_->VBInstance()->ActiveCodePane();
    });
    return pane;
}

long Scrivener::GetLineNumber() {
    const auto pane = ActiveCodePane();
    if (!pane) return 0;
    long startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    vb::ResumeNext([&] { pane->GetSelection(startLine, startColumn, endLine, endColumn); });
    return endLine;
}

std::string Scrivener::GetMemberName() {
    for (const long kind :
         {vbide::vbext_pk_Proc, vbide::vbext_pk_Let, vbide::vbext_pk_Get, vbide::vbext_pk_Set}) {
        std::string name;
        vb::ResumeNext([&] {
            const long line = GetLineNumber();
            const auto pane = ActiveCodePane();
            if (pane) name = pane->CodeModule()->ProcOfLine(line, kind);
        });
        if (!name.empty()) return name;
    }
    return "";
}

std::string Scrivener::GetMemberType() {
    std::string result = "Property";
    vb::ResumeNext([&] {
        const auto pane = ActiveCodePane();
        if (!pane) return;
        const auto codeModule = pane->CodeModule();
        const std::string name = codeModule->ProcOfLine(GetLineNumber(), vbide::vbext_pk_Proc);
        if (name.empty()) return;
        // The declaration line itself: the first line of the block is most often a blank or a comment.
        result = MemberTypeOf(*codeModule, name);
    });
    return result;
}

std::string Scrivener::GetMemberTypeEx(const std::string& sComponentName, const std::string& sMemberName) {
    if (sComponentName.empty() || sMemberName.empty()) return "";
    vbide::CodeModulePtr codeModule;
    if (!vb::ResumeNext([&] { codeModule = ActiveProjectCodeModule(sComponentName); })) return "Property";
    std::string result = "Property";
    vb::ResumeNext([&] { result = MemberTypeOf(*codeModule, sMemberName); });
    return result;
}

std::string Scrivener::MemberTypeOf(const vbide::CodeModule& codeModule, const std::string& sMember) {
    // A property has no procedure of kind 0.
    const long bodyLine = codeModule.TryProcBodyLine(sMember, vbide::vbext_pk_Proc);
    if (bodyLine <= 0) return "Property";
    return DeclaredType(codeModule.LineText(bodyLine), sMember);
}

// Reads the declaration word by word, so that a name that also occurs inside a keyword ("ri" in
// "Private") or a parameter cannot decide the word.
std::string Scrivener::DeclaredType(std::string_view line, const std::string& sMember) {
    std::size_t pos = 0;
    const auto nextWord = [&]() {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && vbide::lang::IsWordChar(line[pos])) ++pos;
        return line.substr(start, pos - start);
    };
    std::string_view word = nextWord();
    while (IsModifier(word)) word = nextWord();
    std::string memberType;
    if (text::EqualsNoCase(word, "Sub")) {
        memberType = "Sub";
    } else if (text::EqualsNoCase(word, "Function")) {
        memberType = "Function";
    } else {
        return "?";
    }
    return text::EqualsNoCase(nextWord(), sMember) ? memberType : "?";
}

std::string Scrivener::StripComment(const std::string& sLine) {
    return std::string(text::BeforeComment(sLine));
}

namespace {

// The directive word of a line ("if", "else", "elseif", "end" ...), lower case; "" for no directive.
std::string DirectiveOf(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && vbide::lang::IsBlank(line[p])) ++p;
    if (p == line.size() || line[p] != '#') return "";
    std::string word;
    for (++p; p < line.size() && vbide::lang::IsWordChar(line[p]); ++p)
        word += vb::AsciiLower(line[p]);
    return word;
}

}  // namespace

// A header repeated in the branches of an #If (LongPtr for VBA7, Long for VB6) is followed by #Else or
// #ElseIf: the body begins after the #End If that closes them, where it belongs to every branch.
long Scrivener::FirstLineAfterDeclaration(const vbide::CodeModule& codeModule, long declarationLine) {
    const long count = codeModule.CountOfLines();
    long line = declarationLine;
    while (line < count && vbide::lang::Continues(codeModule.LineText(line))) ++line;
    if (line >= count) return line + 1;
    const std::string next = DirectiveOf(codeModule.LineText(line + 1));
    if (next != "else" && next != "elseif") return line + 1;
    int depth = 1;
    for (long l = line + 2; l <= count; ++l) {
        const std::string word = DirectiveOf(codeModule.LineText(l));
        if (word == "if") ++depth;
        if (word == "end" && --depth == 0) return l + 1;
    }
    return line + 1;
}

const char* Scrivener::NoEndReason(const vbide::CodeModule& codeModule, long startLine) {
    const char* reason = kSkipNoEnd;
    vb::ResumeNext([&] {
        bool split = false;
        const std::string_view last = StatementStarts::LastStatement(codeModule.LineText(startLine - 1), split);
        std::size_t p = 0;
        while (p < last.size() && vbide::lang::IsBlank(last[p])) ++p;
        if (split && text::StartsWithNoCase(last.substr(p), "End ")) reason = kSkipOneLine;
    });
    return reason;
}

std::vector<std::string> Scrivener::LastLeftOut() const {
    std::vector<std::string> reasons;
    for (const char* outcome : lastOutcome_) {
        // A member that is no procedure was never asked for: it is no procedure left out.
        if (outcome == nullptr || outcome == kSkipNotFound || outcome == kSkipNotAProcedure) continue;
        reasons.emplace_back(outcome);
    }
    return reasons;
}

const char* Scrivener::NotFoundReason(const vbide::CodeModule& codeModule, const std::string& sMember) {
    long type = 0, line = 0;
    if (!codeModule.TryMember(sMember, type, line)) return kSkipNotFound;
    return kSkipNotAProcedure;
}

// The walk starts at the last line of the procedure's own block, so a long continued header can never
// carry it into the next procedure, and it never goes above the procedure's first body line.
long Scrivener::EndLineOf(const vbide::CodeModule& codeModule, const std::string& sMember, long kind,
                          long startLine, const std::string& memberType) {
    if (kind < 0) return -1;
    long e = codeModule.ProcStartLine(sMember, kind) + codeModule.ProcCountLines(sMember, kind) - 1;
    e = std::min(e, codeModule.CountOfLines());
    const std::string endStatement = "End " + memberType;
    for (; e >= startLine && e >= 1; --e) {
        // Code numbered line by line numbers its End line too ("90 End Sub").
        const std::string_view line = text::TrimSpaces(text::BeforeComment(codeModule.LineText(e)));
        if (text::EqualsNoCase(line, endStatement) || text::EqualsNoCase(StripLineLabel(line), endStatement))
            return e;
    }
    return -1;
}

MemberRange Scrivener::GetMemberRange(const std::string& sProject, const std::string& sComponent,
                                      const std::string& sMember) {
    MemberRange range;
    if (sProject.empty() || sComponent.empty() || sMember.empty()) return range;
    vbide::CodeModulePtr codeModule;
    if (!vb::ResumeNext([&] { codeModule = CodeModuleOf(sProject, sComponent); })) return range;
    return RangeOf(*codeModule, sMember);
}

MemberRange Scrivener::RangeOf(vbide::CodeModule& codeModule, const std::string& sMember) {
    MemberRange range;
    if (sMember.empty()) return range;
    const long declarationLines = codeModule.CountOfDeclarationLines();

    long kind = -1;
    long line = -1;
    for (const long k :
         {vbide::vbext_pk_Proc, vbide::vbext_pk_Set, vbide::vbext_pk_Get, vbide::vbext_pk_Let}) {
        const long bodyLine = codeModule.TryProcBodyLine(sMember, k);
        if (bodyLine > 0) {
            kind = k;
            line = bodyLine;
            break;
        }
    }
    long memberType = 0;
    long memberLine = 0;
    const bool member = codeModule.TryMember(sMember, memberType, memberLine);
    // The IDE answers line 1 for a Declare; its real line is the member's code location.
    if (line == 1 && kind != vbide::vbext_pk_Let && member) line = memberLine;
    if (line == -1 && member) line = memberLine;
    if (line == -1) return range;
    // A Declare is a declaration, also on the last line of the declarations section, where the line
    // after it already lies below the section: it has no body and no End.
    if (line <= declarationLines) return range;

    line = FirstLineAfterDeclaration(codeModule, line);
    if (line > declarationLines &&
        (memberType == vbide::vbext_mt_Method || memberType == vbide::vbext_mt_Property)) {
        range.Found = true;
        range.StartLine1 = static_cast<std::int32_t>(line);
        long endLine = -1;
        vb::ResumeNext(
            [&] { endLine = EndLineOf(codeModule, sMember, kind, line, MemberTypeOf(codeModule, sMember)); });
        range.EndLine1 = static_cast<std::int32_t>(endLine);
    }

    // The other parts of a property come from the code model itself: a text search for their
    // declarations could be fooled by a comment or a string holding the same words.
    long others[2] = {-1, -1};
    if (kind == vbide::vbext_pk_Get) {
        others[0] = vbide::vbext_pk_Let;
        others[1] = vbide::vbext_pk_Set;
    } else if (kind == vbide::vbext_pk_Let) {
        others[0] = vbide::vbext_pk_Get;
        others[1] = vbide::vbext_pk_Set;
    } else if (kind == vbide::vbext_pk_Set) {
        others[0] = vbide::vbext_pk_Let;
        others[1] = vbide::vbext_pk_Get;
    }
    std::int32_t* targets[2][2] = {{&range.StartLine2, &range.EndLine2},
                                   {&range.StartLine3, &range.EndLine3}};
    for (int i = 0; i < 2; ++i) {
        if (others[i] < 0) continue;
        const long bodyLine = codeModule.TryProcBodyLine(sMember, others[i]);
        if (bodyLine <= 0) continue;
        const long start = FirstLineAfterDeclaration(codeModule, bodyLine);
        long end = -1;
        vb::ResumeNext([&] { end = EndLineOf(codeModule, sMember, others[i], start, "Property"); });
        if (end < start) continue;
        *targets[i][0] = static_cast<std::int32_t>(start);
        *targets[i][1] = static_cast<std::int32_t>(end);
    }
    return range;
}

std::string Scrivener::GetTextSelection(std::string& sLines, long iStartLine, long iEndLine, long iStartCol,
                                        long iEndCol) {
    const win::HourglassScope hourglass;
    if (iEndLine != iStartLine && iEndCol == 1) sLines += "\r\n";
    const auto lastBreak = sLines.rfind("\r\n");
    const long last = lastBreak == std::string::npos ? 0 : static_cast<long>(lastBreak) + 1;
    const long length = iEndCol + (last == 0 ? 0 : last + 1) - iStartCol;
    std::string result;
    vb::ResumeNext([&] { result = vb::Mid(sLines, iStartCol, length); });
    return result;
}

// The core writes the result over the user's line, so it must always hold the whole line: a caret in
// the virtual space after the line's end is reached with blanks, a column below 1 counts as 1.
std::string Scrivener::InsertTextInLine(const std::string& sLine, const std::string& sText, long iStartCol) {
    const win::HourglassScope hourglass;
    const std::size_t column = static_cast<std::size_t>(std::max(iStartCol, 1L));
    std::string line = sLine;
    if (line.size() < column - 1) line.append(column - 1 - line.size(), ' ');
    return line.substr(0, column - 1) + sText + line.substr(column - 1);
}

void Scrivener::TranslateCarret(long& iLine, long& iCol, const std::string& sText) {
    const win::HourglassScope hourglass;
    long breaks = 0;
    std::size_t last = std::string::npos;
    for (std::size_t p = sText.find("\r\n"); p != std::string::npos; p = sText.find("\r\n", p + 2)) {
        ++breaks;
        last = p;
    }
    const long length = static_cast<long>(sText.size());
    if (breaks == 0) {
        iCol += length;
    } else {
        iCol = length - (static_cast<long>(last) + 1);
    }
    iLine += breaks;
}

}  // namespace scrivener
