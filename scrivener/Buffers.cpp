// The copy-and-paste buffers.
#include "scrivener/Scrivener.h"

#include "globals/CGlobals.h"

namespace scrivener {

std::string Scrivener::AdditionalCPBuffer(int Index) const {
    if (Index < 0 || Index > 9) return "";
    return additionalBuffers_[static_cast<std::size_t>(Index)];
}

void Scrivener::SetAdditionalCPBuffer(int Index, const std::string& value) {
    if (Index < 0 || Index > 9) return;
    additionalBuffers_[static_cast<std::size_t>(Index)] = value;
    changedBuffers_[static_cast<std::size_t>(Index)] = true;
    // A database that could not be opened is tried again: the buffer's row is read then, and the
    // copy is stored at the end.
    if (oG_) oG_->NeedCodeDatabase();
}

}  // namespace scrivener
