#pragma once
// What the import's rules and its passes share: one run of a pass, and the keys the old settings
// carry.  Only the import engine's own files include it.
#include <string>
#include <utility>
#include <vector>

#include "carryover/ImportEngine.h"

namespace carryover {

inline constexpr long kLastImportedBuffer = 9;  // the suite keeps buffers 0 to 9

// The letters that carry Ctrl+Shift macros in the old settings: A to Z without C, I, J, V and X,
// which the IDE keeps for itself.
inline bool IsMacroLetter(long keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z' && keyCode != 'C' && keyCode != 'I' && keyCode != 'J' &&
           keyCode != 'V' && keyCode != 'X';
}

// One run of a pass, planning or writing: its summary and the rows it noted, reported to the
// caller when it ends, unless it was dropped for another run of the same pass.  A writing run not
// stored leaves nothing of itself in the target.
class ImportEngine::Pass {
public:
    Pass(ImportEngine& engine, std::string name, bool planning) : engine_(engine), planning_(planning) {
        summary_.name = std::move(name);
    }
    ~Pass() {
        if (dropped_) return;
        if (!planning_ && !summary_.stored) engine_.RollBackTarget();
        engine_.passes_.push_back(summary_);
        if (engine_.onRow_)
            for (const auto& note : notes_) engine_.onRow_(note);
        if (engine_.onPass_) engine_.onPass_(summary_);
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // Planning: nothing is written; the questions are asked and the rows counted as they will be.
    bool Planning() const { return planning_; }
    void Drop() { dropped_ = true; }
    PassSummary& Summary() { return summary_; }
    void Add(RowNote note) { notes_.push_back(std::move(note)); }

private:
    ImportEngine& engine_;
    bool planning_;
    bool dropped_ = false;
    PassSummary summary_;
    std::vector<RowNote> notes_;
};

}  // namespace carryover
