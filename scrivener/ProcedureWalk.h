#pragma once
// The walk over the procedures of one member that the error-handler and custom-code routines share.
#include "platform/vb/Error.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

template <class Step>
void Scrivener::ForEachProcedure(vbide::CodeModule& codeModule, const std::string& sMember, Step step) {
    MemberRange range = RangeOf(codeModule, sMember);
    // A range whose End line lies above its start (a Declare, a one-line procedure) holds no lines of a
    // procedure: nothing may be written there.
    if (!range.Found || range.EndLine1 < range.StartLine1) return;
    vb::ResumeNext([&] { step(range.StartLine1, range.EndLine1); });
    if (range.StartLine2 > 0) {
        range = RangeOf(codeModule, sMember);
        if (range.StartLine2 > 0 && range.EndLine2 >= range.StartLine2) {
            vb::ResumeNext([&] { step(range.StartLine2, range.EndLine2); });
        }
    }
    if (range.StartLine3 > 0) {
        range = RangeOf(codeModule, sMember);
        if (range.StartLine3 > 0 && range.EndLine3 >= range.StartLine3) {
            vb::ResumeNext([&] { step(range.StartLine3, range.EndLine3); });
        }
    }
}

}  // namespace scrivener
