#pragma once
// The code assistant's parameter dialogs as the add-in core calls them: every call creates its
// dialog afresh, shows it modally, unloads it and hands back whether the user pressed Begin.
#include <string>

#include "contracts/DialogsScrivener.h"

namespace scrivener {

class DialogsScrivener : public contracts::DialogsScrivener {
public:
    bool GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters, short& WhereToInsert,
                               long& LineToInsert, short& ID, short iLenGetMemberName, long iGetLineNumber,
                               std::string& sCCPBuffer) override;
    bool GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber) override;
    bool GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                               std::string& EHCode, std::string& LNBase, std::string& LNStep,
                               short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) override;
    bool GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                               long iGetLineNumber) override;
};

}  // namespace scrivener
