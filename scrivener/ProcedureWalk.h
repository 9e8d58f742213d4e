#pragma once
// The walk over the procedures of one member that the error-handler and custom-code routines share.
#include <type_traits>

#include "platform/vb/Error.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

template <class Step>
void Scrivener::ForEachProcedure(vbide::CodeModule& codeModule, const std::string& sMember, Step step) {
    constexpr bool kTells = !std::is_void_v<std::invoke_result_t<Step, long, long>>;
    const auto run = [&](long s, long e) {
        // A range whose End line lies above its start holds no lines of a procedure: nothing may be
        // written there.
        if (e < s) {
            if constexpr (kTells) lastOutcome_.push_back(NoEndReason(codeModule, s));
            return;
        }
        if constexpr (kTells) {
            const char* outcome = kSkipNoEnd;
            vb::ResumeNext([&] { outcome = step(s, e); });
            lastOutcome_.push_back(outcome);
        } else {
            vb::ResumeNext([&] { step(s, e); });
        }
    };
    MemberRange range = RangeOf(codeModule, sMember);
    if (!range.Found) {
        if constexpr (kTells) lastOutcome_.push_back(NotFoundReason(codeModule, sMember));
        return;
    }
    run(range.StartLine1, range.EndLine1);
    if (range.StartLine2 > 0) {
        range = RangeOf(codeModule, sMember);
        if (range.StartLine2 > 0) run(range.StartLine2, range.EndLine2);
    }
    if (range.StartLine3 > 0) {
        range = RangeOf(codeModule, sMember);
        if (range.StartLine3 > 0) run(range.StartLine3, range.EndLine3);
    }
}

}  // namespace scrivener
