/*
 * Fills an image list with one picture per key of kNodeImageKeys, in that order. Maps a 1-based
 * image index back to its key, giving an empty key outside 1 to size.
 */
#include "sylvan/NodeImages.h"

#include <memory>

#include "platform/forms/ImageList.h"
#include "platform/win/Picture.h"

namespace sylvan {

void LoadNodeImages(forms::ImageList& list) {
    for (const char* key : kNodeImageKeys) {
        list.ListImages().Add(0, key, std::make_shared<win::Picture>(key));
    }
}

std::string NodeImageKey(long index) {
    if (index < 1 || index > static_cast<long>(kNodeImageKeys.size())) return "";
    return kNodeImageKeys[static_cast<std::size_t>(index - 1)];
}

}  // namespace sylvan
