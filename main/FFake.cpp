/*
 * Fills the hidden form's only image list: each key in the list gets a picture loaded by that same
 * name and is stored under it.
 */
#include "main/FFake.h"

#include "platform/forms/ImageList.h"
#include "platform/win/Picture.h"

namespace core {

FFake::FFake() : forms::Form("FFake") {
    imgIcons = Add<forms::ImageList>("imgIcons");
    for (const char* key : {"imgCCInsert", "imgCCRemove", "imgEHInsert", "imgEHRemove", "imgMainIcon", "imgRefresh",
                            "imgLexicon", "imgWorkbench", "imgHistory", "imgLarder", "imgAgenda", "imgSync"}) {
        imgIcons->ListImages().Add(0, key, win::LoadPicture(key));
    }
}

}  // namespace core
