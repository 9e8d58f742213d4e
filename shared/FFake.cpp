/*
 * Builds the hidden form and fills its image list with two pictures, each under the key it was
 * loaded by.
 */
#include "shared/FFake.h"

#include "platform/forms/ImageList.h"
#include "platform/win/Picture.h"

namespace shared {

FFake::FFake() : forms::Form("FFake") {
    imgIcons = Add<forms::ImageList>("imgIcons");
    for (const char* key : {"imgRefresh", "imgSync"}) imgIcons->ListImages().Add(0, key, win::LoadPicture(key));
}

}  // namespace shared
