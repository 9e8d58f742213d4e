/*
 * Each Get...Parameters call builds a new dialog of the matching type through AskWith. It passes
 * the caller's reference parameters straight through to the dialog's method of the same name and
 * returns that method's result, which is whether the user pressed Begin.
 */
#include "scrivener/DialogsScrivener.h"

#include <memory>

#include "scrivener/FCCInsert.h"
#include "scrivener/FCCRemove.h"
#include "scrivener/FEHInsert.h"
#include "scrivener/FEHRemove.h"

namespace scrivener {

namespace {

// A fresh dialog for one question; it is unloaded and released however the question ends.
template <class Dialog, class Ask>
bool AskWith(Ask&& ask) {
    auto dialog = std::make_shared<Dialog>();
    // Unloader is declared after dialog, so it is destroyed first. The form is therefore unloaded
    // while the dialog object still exists, whether ask returns normally or throws.
    struct Unloader {
        Dialog& dialog;
        ~Unloader() { forms::Unload(dialog); }
    } unloader{*dialog};
    return ask(*dialog);
}

}  // namespace

bool DialogsScrivener::GetInsertCCParameters(short& Scope, std::string& TextToInsert, bool& NoDelimiters,
                                             short& WhereToInsert, long& LineToInsert, short& ID,
                                             short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) {
    // Every parameter is captured by reference, so the dialog writes its results, sCCPBuffer
    // included, directly into the caller's variables.
    return AskWith<FCCInsert>([&](FCCInsert& f) {
        return f.GetInsertCCParameters(Scope, TextToInsert, NoDelimiters, WhereToInsert, LineToInsert, ID,
                                       iLenGetMemberName, iGetLineNumber, sCCPBuffer);
    });
}

bool DialogsScrivener::GetRemoveCCParameters(short& Scope, short& ID, short iLenGetMemberName, long iGetLineNumber) {
    return AskWith<FCCRemove>(
        [&](FCCRemove& f) { return f.GetRemoveCCParameters(Scope, ID, iLenGetMemberName, iGetLineNumber); });
}

bool DialogsScrivener::GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel,
                                             std::string& EHCode, std::string& LNBase, std::string& LNStep,
                                             short iLenGetMemberName, long iGetLineNumber, std::string& sCCPBuffer) {
    return AskWith<FEHInsert>([&](FEHInsert& f) {
        return f.GetInsertEHParameters(Scope, InsertEH, InsertLN, EHLabel, EHCode, LNBase, LNStep, iLenGetMemberName,
                                       iGetLineNumber, sCCPBuffer);
    });
}

bool DialogsScrivener::GetRemoveEHParameters(short& Scope, bool& RemoveEH, bool& RemoveLN, short iLenGetMemberName,
                                             long iGetLineNumber) {
    return AskWith<FEHRemove>([&](FEHRemove& f) {
        return f.GetRemoveEHParameters(Scope, RemoveEH, RemoveLN, iLenGetMemberName, iGetLineNumber);
    });
}

}  // namespace scrivener
