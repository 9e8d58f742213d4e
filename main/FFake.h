#pragma once
// The hidden form that holds the faces of the suite's menu items and toolbar buttons; loaded only
// while the bars are built.
#include <memory>

#include "platform/forms/Form.h"

namespace forms {
class ImageList;
}

namespace core {

class FFake : public forms::Form {
public:
    FFake();
    std::shared_ptr<forms::ImageList> imgIcons;
};

}  // namespace core
