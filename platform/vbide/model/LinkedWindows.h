#pragma once
// The windows docked in the main window (`VBE.MainWindow.LinkedWindows`).  Add docks a window,
// Remove lets it float; a window that cannot dock (code window, designer, the main window itself)
// raises error 5.  Items are 1-based, in the order of VBE.Windows.
#include <memory>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSession;

class LinkedWindows {
public:
    explicit LinkedWindows(std::weak_ptr<IdeSession> session);

    long Count() const;
    // Error 9 outside 1..Count.
    WindowPtr Item(long index) const;
    void Add(const WindowPtr& window);
    void Remove(const WindowPtr& window);

private:
    std::vector<WindowPtr> Docked() const;

    std::weak_ptr<IdeSession> session_;
};

}  // namespace vbide
