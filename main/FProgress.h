#pragma once
// The progress window of a command over one component: one bar counting its members.  It has no
// behaviour of its own; the command captions it, sets the bar and unloads it.
#include <memory>

#include "platform/forms/Form.h"

namespace forms {
class ProgressBar;
}  // namespace forms
namespace shared {
class DBPanel;
}

namespace core {

class FProgress : public forms::Form {
public:
    FProgress();
    std::shared_ptr<shared::DBPanel> DBPanel2;
    std::shared_ptr<forms::ProgressBar> pbrMain;
};

}  // namespace core
