#pragma once
// `VBE.AddIns`: the add-ins registered with the IDE, in the order they were registered.  Items are
// 1-based or by ProgID (without letter case); a bad index or ProgID raises error 9.
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class AddIn;
class IdeSession;

class AddIns {
public:
    using const_iterator = std::vector<std::shared_ptr<AddIn>>::const_iterator;

    explicit AddIns(std::weak_ptr<IdeSession> session);

    long Count() const { return static_cast<long>(items_.size()); }
    std::shared_ptr<AddIn> Item(long index) const;
    std::shared_ptr<AddIn> Item(const std::string& progId) const;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    VBEPtr Parent() const;

    // Tells every connected add-in that the list changed (OnAddInsUpdate), in list order.
    void Update();

    // --- The IDE's list of add-ins (filled by the program that runs the IDE) ---
    // Registering a ProgID again changes its description and start-up flag.
    std::shared_ptr<AddIn> Register(const std::string& progId, const std::string& description,
                                    bool loadAtStartup);

private:
    std::weak_ptr<IdeSession> session_;
    std::vector<std::shared_ptr<AddIn>> items_;
};

}  // namespace vbide
