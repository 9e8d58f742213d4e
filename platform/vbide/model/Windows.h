#pragma once
// `VBE.Windows`: the IDE's windows that are open (the project, properties and immediate windows
// always; code windows, designers and tool windows while open), in the order they were made.
// Items are 1-based; a bad index raises error 9.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/UserDocument.h"
#include "platform/vbide/model/CaptionInputs.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class AddIn;
class IdeSession;

class Windows {
public:
    using const_iterator = std::vector<WindowPtr>::const_iterator;

    explicit Windows(std::weak_ptr<IdeSession> session);

    long Count() const { return static_cast<long>(items_.size()); }
    WindowPtr Item(long index) const;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // A tool window for an add-in, hosting a new user document made from `progId` (the IDE's
    // class registry; error 429 when nothing is registered under it), which `docObj` receives.  The
    // window starts hidden, docked unless the tool window of this position identifier was last left
    // floating.  Errors: 91 for no add-in, 5 for an empty caption or position identifier, or one
    // whose tool window is still open.
    WindowPtr CreateToolWindow(const std::shared_ptr<AddIn>& addIn, const std::string& progId,
                               const std::string& caption, const std::string& positionGuid,
                               forms::UserDocumentPtr& docObj);

    // --- For the IDE ---
    void Append(const WindowPtr& window) {
        items_.push_back(window);
        CaptionInputs::Changed();
    }
    void Forget(const Window& window);

private:
    std::weak_ptr<IdeSession> session_;
    std::vector<WindowPtr> items_;
};

}  // namespace vbide
