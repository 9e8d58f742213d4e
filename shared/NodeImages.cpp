/*
 * Loads the node pictures into an image list in kNodeImageKeys order and maps between a key and
 * its 1-based image index.
 */
#include "shared/NodeImages.h"

#include <memory>
#include <unordered_map>

#include "platform/forms/ImageList.h"
#include "platform/win/Picture.h"

namespace shared {

void LoadNodeImages(forms::ImageList& list) {
    for (const char* key : kNodeImageKeys) {
        list.ListImages().Add(0, key, std::make_shared<win::Picture>(key));
    }
}

std::string NodeImageKey(long index) {
    // Index 1 is the first key; 0, negatives and anything past the 45 keys give an empty string.
    if (index < 1 || index > static_cast<long>(kNodeImageKeys.size())) return "";
    return kNodeImageKeys[static_cast<std::size_t>(index - 1)];
}

long NodeImageIndex(std::string_view key) {
    // The map is built once, on the first call, and its views point at the array's literals.
    // Position i maps to i + 1, the index LoadNodeImages gives that picture when the list starts
    // empty.
    static const auto byKey = [] {
        std::unordered_map<std::string_view, long> m;
        for (std::size_t i = 0; i < kNodeImageKeys.size(); ++i) m.emplace(kNodeImageKeys[i], static_cast<long>(i + 1));
        return m;
    }();
    const auto it = byKey.find(key);
    return it == byKey.end() ? 0 : it->second;
}

}  // namespace shared
