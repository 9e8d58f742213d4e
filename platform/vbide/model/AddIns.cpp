/*
 * Keeps the IDE's add-ins in registration order. Items are found by 1-based position or by ProgID
 * compared through SameName, and both lookups raise error 9 on a miss. Register updates an
 * existing entry in place or appends a new AddIn that shares this list's session handle. Update
 * calls OnAddInsUpdate on each add-in whose Object is set.
 */
#include "platform/vbide/model/AddIns.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

AddIns::AddIns(std::weak_ptr<IdeSession> session) : session_(std::move(session)) {}

std::shared_ptr<AddIn> AddIns::Item(long index) const {
    // Index 1 maps to items_[0]; 0 and Count()+1 both raise 9.
    if (index < 1 || index > Count()) throw vb::Error(vb::kErrSubscript);
    return items_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<AddIn> AddIns::Item(const std::string& progId) const {
    for (const auto& a : items_) {
        if (SameName(a->ProgId(), progId)) return a;
    }
    throw vb::Error(vb::kErrSubscript);
}

VBEPtr AddIns::Parent() const {
    const auto session = session_.lock();
    return session ? session->VBE() : nullptr;
}

void AddIns::Update() {
    // A snapshot: an add-in may connect or disconnect another from its handler.
    const auto snapshot = items_;
    for (const auto& a : snapshot) {
        // Only add-ins holding a connection object are told; the others are skipped.
        if (const auto object = a->Object()) {
            CustomArgs custom;
            object->OnAddInsUpdate(custom);
        }
    }
}

std::shared_ptr<AddIn> AddIns::Register(const std::string& progId, const std::string& description, bool loadAtStartup) {
    if (progId.empty()) throw vb::Error(vb::kErrInvalidCall, "No ProgID");
    for (auto& a : items_) {
        if (SameName(a->ProgId(), progId)) {
            a->Description(description);
            a->LoadAtStartup(loadAtStartup);
            return a;
        }
    }
    // A ProgID not seen before goes to the end, so list order is first-registration order.
    items_.push_back(std::make_shared<AddIn>(session_, progId, description, loadAtStartup));
    return items_.back();
}

}  // namespace vbide
