#pragma once
// The code automation assistant: reads and rewrites the user's procedures through the IDE's code
// modules, expands code templates, keeps the copy-and-paste buffers and opens the shared code
// database.  Whatever an inserter writes, its remover takes out again, and every other line stays as
// it was.
#include <array>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/Scrivener.h"
#include "platform/vbide/model/Fwd.h"
#include "scrivener/MemberRange.h"

namespace dao {
class Database;
class Recordset;
}

namespace scrivener {

class Scrivener : public contracts::Scrivener {
  public:
    Scrivener() = default;

    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override { oG_ = std::move(value); }

    std::string QUORVCPBuffer() const override { return quorvBuffer_; }
    void SetQUORVCPBuffer(const std::string& value) override { quorvBuffer_ = value; }

    std::string AdditionalCPBuffer(int Index) const override;
    void SetAdditionalCPBuffer(int Index, const std::string& value) override;

    std::string ParsePseudoCode(const std::string& APseudoCodeString) override;
    std::string ParsePseudoCodeEx(const std::string& APseudoCodeString, const std::string& AComponentName,
                                  const std::string& AMemberName) override;
    std::string GeneratePseudoCode(const std::string& sCode) override;

    std::string GetMemberName() override;
    std::string GetMemberType() override;
    std::string GetMemberTypeEx(const std::string& sComponentName, const std::string& sMemberName) override;

    void InitCodeAutomation() override;

    std::string GetTextSelection(std::string& sLines, long iStartLine, long iEndLine, long iStartCol,
                                 long iEndCol) override;
    std::string InsertTextInLine(const std::string& sLine, const std::string& sText, long iStartCol) override;
    void TranslateCarret(long& iLine, long& iCol, const std::string& sText) override;

    void CloseCodeAutomation() override;

    void LineNumbersInserter(const std::string& sProject, const std::string& sComponent,
                             const std::string& sMember, long iLNBase, long iLNStep) override;
    void LineNumbersRemover(const std::string& sProject, const std::string& sComponent,
                            const std::string& sMember) override;
    void ErrorHandlerInserter(const std::string& sProject, const std::string& sComponent,
                              const std::string& sMember, const std::string& sEHLabel,
                              const std::string& sEHCode) override;
    void ErrorHandlerRemover(const std::string& sProject, const std::string& sComponent,
                             const std::string& sMember) override;

    bool SearchAndReplace(const std::string& AComponentName, const std::string& ASoughtString,
                          const std::string& AReplacementString, long AStartLine, long AEndLine,
                          bool WholeWord = false, bool GoThroughDelete = false,
                          const std::string& AProjectName = std::string()) override;

    void CustomCodeInserter(const std::string& sProject, const std::string& sComponent,
                            const std::string& sMember, const std::string& sCodeToInsert, bool fNoDelimiters,
                            int iWhere, long iLine, int ID) override;
    void CustomCodeRemover(const std::string& sProject, const std::string& sComponent,
                           const std::string& sMember, int ID) override;

    long GetLineNumber() override;
    void ShowHistory() override;

    // What the last call of an inserter did with each procedure of its member, in order: nullptr where
    // it wrote what it was asked to (or there was nothing to write), else why it left the procedure
    // alone (one of the kSkip texts).  Callers count with it what a run left out.
    const std::vector<const char*>& LastOutcome() const { return lastOutcome_; }
    std::vector<std::string> LastLeftOut() const override;
    static constexpr char kSkipNotFound[] = "no such member";
    static constexpr char kSkipNotAProcedure[] = "not a Sub/Function/Property";
    static constexpr char kSkipNoEnd[] = "no end found";
    static constexpr char kSkipOneLine[] = "one-line procedure";
    static constexpr char kSkipHasHandler[] = "has a handler already";
    static constexpr char kSkipLabelTaken[] = "handler label in use or not a name";
    static constexpr char kSkipUserLabels[] = "numbers would clash with user labels";
    static constexpr char kSkipBadNumbers[] = "numbers out of range";
    static constexpr char kSkipNoPlace[] = "no statement start for the block";
    static constexpr char kSkipTooShort[] = "shorter than the line to insert at";

    // Texts written into the user's procedures.
    static const char* const kEHMarker;
    static const char* const kCCBeginMarker;
    static const char* const kCCEndMarker;

  private:
    friend struct ScrivenerTestPeer;  // the tests reach the private routines through it

    // Code access (CodeAccess.cpp).
    MemberRange GetMemberRange(const std::string& sProject, const std::string& sComponent,
                               const std::string& sMember);
    // The same for a code module at hand (every routine looks its component up once).
    static MemberRange RangeOf(vbide::CodeModule& codeModule, const std::string& sMember);
    static std::string StripComment(const std::string& sLine);
    vbide::CodeModulePtr CodeModuleOf(const std::string& sProject, const std::string& sComponent) const;
    vbide::VBComponentPtr ComponentOf(const std::string& sProject, const std::string& sComponent) const;
    vbide::CodeModulePtr ActiveProjectCodeModule(const std::string& sComponent) const;
    // The IDE's active code pane; Nothing when none.
    vbide::CodePanePtr ActiveCodePane() const;
    // The member-type word of a member of `codeModule`, read from its declaration line.
    static std::string MemberTypeOf(const vbide::CodeModule& codeModule, const std::string& sMember);
    // The member-type word that `line` declares for `sMember`: "Sub", "Function" or "?".
    static std::string DeclaredType(std::string_view line, const std::string& sMember);
    // The End line of the procedure (name, kind), walked back from the last line of its own block;
    // a value below `startLine` when there is none.
    static long EndLineOf(const vbide::CodeModule& codeModule, const std::string& sMember, long kind,
                          long startLine, const std::string& memberType);
    static long FirstLineAfterDeclaration(const vbide::CodeModule& codeModule, long declarationLine);
    // Why a range has no End line below its start: kSkipOneLine when the header line ends the procedure
    // itself ("Sub A(): End Sub"), else kSkipNoEnd.
    static const char* NoEndReason(const vbide::CodeModule& codeModule, long startLine);
    // Why RangeOf found no procedure of that name.
    static const char* NotFoundReason(const vbide::CodeModule& codeModule, const std::string& sMember);

    // Macros (Macros.cpp).
    // Macros are expanded for a named project: the inserters edit the project they are given, which
    // need not be the active one.
    std::string ExpandMacros(const std::string& text, const std::string& sProject,
                             const std::string& sComponent, const std::string& sMember,
                             const vbide::VBComponentPtr& component);
    // The macros one after the other, each over the text the one before left: what one pass gives
    // unless a value or a stray brace could form a macro word.
    std::string ExpandInTurn(const std::string& text, const std::string& sProject,
                             const std::string& sComponent, const std::string& sMember,
                             const vbide::VBComponentPtr& component);
    // The value of the macro word at position `word` of the order above.
    static std::string MacroValue(std::size_t word, const std::string& sProject,
                                  const std::string& sComponent, const std::string& sMember,
                                  const vbide::VBComponentPtr& component);
    static std::string ReplaceAll(const std::string& text, const std::string& sought,
                                  const std::string& replacement);
    std::string CurrentControlName();
    static std::string ControlNameOf(const vbide::VBComponentPtr& component, const std::string& sMember);
    // Generation: each value replaced by its macro word, in order; "?" and empty values replace nothing.
    static std::string GenerateMacros(
        const std::string& sCode, const std::vector<std::pair<std::string, std::string>>& valuesAndMacros);
    std::string ActiveProjectName() const;

    // Search and replace in one module (SearchReplace.cpp).
    static bool ReplaceInModule(vbide::CodeModule& codeModule, const std::string& sought,
                                const std::string& replacement, long startLine, long endLine, bool wholeWord,
                                bool goThroughDelete, bool keepFoundPrefix, bool reportFindsBelow = false);

    // The code database (CodeDatabase.cpp).
    void OpenCodeDatabase(const std::string& folder);
    // Reads buffers 0 to 9 from CPBuffers (`keepCopies`: those copied into since are kept, to be
    // stored at the end); writes one back (CloseCodeAutomation).
    void LoadBuffers(bool keepCopies);
    void StoreBuffer(dao::Database& database, dao::Recordset& buffers, std::size_t i);
    // Opens the file that could not be opened before, now that something needs it, or the one
    // another program put in the open one's place.
    void RetryCodeDatabase();
    void ReadReplacedCodeDatabase();
    // Records `unopened_` as the global object's reason, for the windows that cannot store.
    void SetUnopened(std::string file, std::string reason);
    // Tells which buffers copied into while the database could not be opened are lost.
    void ReportUnstoredBuffers();
    // Tells which buffers copied into here are not stored in `file`, and `why` ("could not be
    // opened: ...", or the reason the file refused them).
    void ListUnstoredBuffers(const std::string& file, const std::string& why);

    // Error handlers (ErrorHandlers.cpp).
    const char* InsertErrorHandler(vbide::CodeModule& codeModule, long startLine, long endLine,
                            const std::string& sProject, const std::string& sComponent,
                            const std::string& sMember, const std::string& sEHLabel,
                            const std::string& sEHCode);
    void RemoveErrorHandler(vbide::CodeModule& codeModule, long startLine, long endLine,
                            const std::string& sMember);
    // Runs `step` on range 1 of the member, then on ranges 2 and 3 of a property, computing the ranges
    // again before each of those (the step before may have moved them).  A step that returns an
    // outcome has it recorded in LastOutcome, as is a range it cannot run on.
    template <class Step>
    void ForEachProcedure(vbide::CodeModule& codeModule, const std::string& sMember, Step step);
    static std::string_view StripLineLabel(std::string_view line);

    // Line numbers (LineNumbers.cpp).
    const char* InsertLineNumbers(vbide::CodeModule& codeModule, long startLine, long endLine, long base,
                                  long step);
    void RemoveLineNumbers(vbide::CodeModule& codeModule, long startLine, long endLine);
    // RemoveLineNumbers over `lines`, the range's lines as read from `startLine`; false when the range
    // held no number, so nothing was changed.
    bool RemoveNumbersFrom(vbide::CodeModule& codeModule, long startLine,
                           const std::vector<std::string_view>& lines);
    // The bases and steps numbers were written with, most recent first: those of this session's
    // insertions, then those the insert dialog last saved.  The remover takes them for the suite's.
    const std::vector<std::pair<long, long>>& KnownNumberings();
    static void GetLineLabel(std::string_view line, std::string& label, bool& found);
    static void IsNumericLabel(const std::string& label, bool& numeric);

    // Custom code (CustomCode.cpp).
    const char* InsertCustomCode(vbide::CodeModule& codeModule, long startLine, long endLine,
                          const std::string& sCodeToInsert, int iWhere, long iLine, int ID,
                          bool fNoDelimiters, const std::string& sProject, const std::string& sComponent,
                          const std::string& sMember);
    void RemoveCustomCode(vbide::CodeModule& codeModule, long startLine, long endLine, int ID);

    // The component last looked up by name, with its place in the collections: projects can hold
    // thousands of components, and every routine looks its component up anew.  A hit is checked
    // against the collections at the remembered places, so a rename, removal or reorder is never missed.
    struct LastLookup {
        std::string project, component;
        long projectIndex = 0, componentIndex = 0;
        std::weak_ptr<vbide::VBProject> projectObject;
        std::weak_ptr<vbide::VBComponent> componentObject;
    };
    mutable LastLookup lastLookup_;

    std::vector<const char*> lastOutcome_;
    std::vector<std::pair<long, long>> numberings_;
    bool savedNumberingRead_ = false;
    std::shared_ptr<globals::CGlobals> oG_;
    std::string quorvBuffer_;
    std::array<std::string, 10> additionalBuffers_;
    // What the database held for each buffer when it was last read or written (nothing: no row, or
    // none read yet), and which buffers were copied into since: only those are written back, so a
    // buffer another program stored meanwhile is not overwritten by a stale copy.
    std::array<std::optional<std::string>, 10> storedBuffers_;
    std::array<bool, 10> changedBuffers_{};
    // The database file that could not be opened, and why ("it is locked by another program").
    struct Unopened {
        std::string file, reason;
    } unopened_;
    // Ends the database's retry with this object (the global object may outlive it).
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scrivener
