#pragma once
// The progress window of a command over a whole project: the upper bar counts its components, the
// lower one the members of the component at hand.
#include <memory>

#include "platform/forms/Form.h"

namespace forms {
class ProgressBar;
}  // namespace forms
namespace shared {
class DBPanel;
}

namespace core {

class FProgressG : public forms::Form {
public:
    FProgressG();
    std::shared_ptr<shared::DBPanel> DBPanel1;
    std::shared_ptr<forms::ProgressBar> pbrComp;
    std::shared_ptr<shared::DBPanel> DBPanel2;
    std::shared_ptr<forms::ProgressBar> pbrMain;
};

}  // namespace core
