#pragma once
// The code automation assistant as the other components see it: every member is reached through
// `oG->Scrivener()`, by these names and in this parameter order.  Members are listed in the
// assistant's type-library order.  Parameters that the assistant changes for its caller are
// non-const references; all others are read only.
#include <memory>
#include <string>
#include <vector>

namespace globals {
class CGlobals;
}

namespace contracts {

class Scrivener {
  public:
    virtual ~Scrivener() = default;

    // The global object, handed over by the add-in core right after creation.
    virtual std::shared_ptr<globals::CGlobals> oG() const = 0;
    virtual void SetoG(std::shared_ptr<globals::CGlobals> value) = 0;

    // The QUORV copy-and-paste buffer (memory only).
    virtual std::string QUORVCPBuffer() const = 0;
    virtual void SetQUORVCPBuffer(const std::string& value) = 0;

    // The ten additional buffers 0 to 9; other indices read "" and ignore writes.
    virtual std::string AdditionalCPBuffer(int Index) const = 0;
    virtual void SetAdditionalCPBuffer(int Index, const std::string& value) = 0;

    virtual std::string ParsePseudoCode(const std::string& APseudoCodeString) = 0;
    virtual std::string ParsePseudoCodeEx(const std::string& APseudoCodeString,
                                          const std::string& AComponentName,
                                          const std::string& AMemberName) = 0;
    virtual std::string GeneratePseudoCode(const std::string& sCode) = 0;

    virtual std::string GetMemberName() = 0;
    virtual std::string GetMemberType() = 0;
    virtual std::string GetMemberTypeEx(const std::string& sComponentName,
                                        const std::string& sMemberName) = 0;

    virtual void InitCodeAutomation() = 0;

    // May append a line break to `sLines` (a selection ending in column 1 of a later line).
    virtual std::string GetTextSelection(std::string& sLines, long iStartLine, long iEndLine, long iStartCol,
                                         long iEndCol) = 0;
    virtual std::string InsertTextInLine(const std::string& sLine, const std::string& sText,
                                         long iStartCol) = 0;
    // Moves (iLine, iCol) in place to just after `sText` inserted there.
    virtual void TranslateCarret(long& iLine, long& iCol, const std::string& sText) = 0;

    virtual void CloseCodeAutomation() = 0;

    virtual void LineNumbersInserter(const std::string& sProject, const std::string& sComponent,
                                     const std::string& sMember, long iLNBase, long iLNStep) = 0;
    virtual void LineNumbersRemover(const std::string& sProject, const std::string& sComponent,
                                    const std::string& sMember) = 0;
    virtual void ErrorHandlerInserter(const std::string& sProject, const std::string& sComponent,
                                      const std::string& sMember, const std::string& sEHLabel,
                                      const std::string& sEHCode) = 0;
    virtual void ErrorHandlerRemover(const std::string& sProject, const std::string& sComponent,
                                     const std::string& sMember) = 0;

    // `AProjectName` names the project of the component; empty, the IDE's active project.
    virtual bool SearchAndReplace(const std::string& AComponentName, const std::string& ASoughtString,
                                  const std::string& AReplacementString, long AStartLine, long AEndLine,
                                  bool WholeWord = false, bool GoThroughDelete = false,
                                  const std::string& AProjectName = std::string()) = 0;

    virtual void CustomCodeInserter(const std::string& sProject, const std::string& sComponent,
                                    const std::string& sMember, const std::string& sCodeToInsert,
                                    bool fNoDelimiters, int iWhere, long iLine, int ID) = 0;
    virtual void CustomCodeRemover(const std::string& sProject, const std::string& sComponent,
                                   const std::string& sMember, int ID) = 0;

    // The caret line of the active code pane; 0 when there is none.
    virtual long GetLineNumber() = 0;
    virtual void ShowHistory() = 0;

    // Beyond the type library: why the last call of an inserter left procedures of its member alone,
    // one reason per procedure it left out, none when it wrote into every procedure (members that are
    // no procedure, such as a variable or a Declare, are not counted).  The walks tell the user at
    // the end with it.
    virtual std::vector<std::string> LastLeftOut() const = 0;
};

}  // namespace contracts
