#pragma once
// The hidden form that holds the pictures the tool windows paste as faces of their pop-up items
// ("imgRefresh", "imgSync"); loaded only while a bar is built, never shown.
#include <memory>

#include "platform/forms/Form.h"

namespace forms {
class ImageList;
}

namespace shared {

class FFake : public forms::Form {
public:
    FFake();
    std::shared_ptr<forms::ImageList> imgIcons;
};

}  // namespace shared
