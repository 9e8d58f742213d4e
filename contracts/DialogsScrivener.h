#pragma once
// The code assistant's four parameter dialogs.  The add-in core binds to this order; each shows a
// freshly loaded dialog modally and returns true when Begin was pressed.  Outputs are written only
// then; on false no argument changes.  Scope comes back as 1 (procedure), 2 (component) or 3
// (project).  A member-name length of 0 makes the procedure scope unavailable; with a line of 0 as
// well the component scope is unavailable too.
#include <string>

namespace contracts {

class DialogsScrivener {
public:
    virtual ~DialogsScrivener() = default;
    virtual bool GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters,
                                       short& WhereToInsert, long& LineToInsert, short& ID, short iLenGetMemberName,
                                       long iGetLineNumber, std::string& sCCPBuffer) = 0;
    virtual bool GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber) = 0;
    virtual bool GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                                       std::string& EHCode, std::string& LNBase, std::string& LNStep,
                                       short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) = 0;
    virtual bool GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                                       long iGetLineNumber) = 0;
};

}  // namespace contracts
