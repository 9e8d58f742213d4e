// The copy-and-paste buffers.
#include "scrivener/Scrivener.h"

namespace scrivener {

std::string Scrivener::AdditionalCPBuffer(int Index) const {
    if (Index < 0 || Index > 9) return "";
    return additionalBuffers_[static_cast<std::size_t>(Index)];
}

void Scrivener::SetAdditionalCPBuffer(int Index, const std::string& value) {
    if (Index < 0 || Index > 9) return;
    additionalBuffers_[static_cast<std::size_t>(Index)] = value;
}

}  // namespace scrivener
