#pragma once
// One add-in the IDE knows of (`VBE.AddIns` item): its ProgID and description, and whether it is
// connected.  Setting Connect is what the add-in manager does: True creates the connection class
// from the class registry and calls its OnConnection (mode vbext_cm_AfterStartup), False calls
// OnDisconnection (vbext_dm_UserClosed) and lets the object go; every connected add-in then hears
// OnAddInsUpdate.
#include <memory>
#include <string>

#include "platform/vbide/model/Fwd.h"
#include "platform/vbide/model/IDTExtensibility.h"

namespace vbide {

class AddIns;
class IdeSession;

class AddIn : public std::enable_shared_from_this<AddIn> {
public:
    AddIn(std::weak_ptr<IdeSession> session, std::string progId, std::string description, bool loadAtStartup);
    AddIn(const AddIn&) = delete;
    AddIn& operator=(const AddIn&) = delete;

    const std::string& ProgId() const { return progId_; }
    const std::string& Description() const { return description_; }
    void Description(const std::string& text) { description_ = text; }
    bool Connect() const { return object_ != nullptr; }
    // Raises what OnConnection raised (the add-in then stays disconnected); error 429 when its
    // class is not registered.
    void Connect(bool connect);
    std::shared_ptr<vbide::AddIns> Collection() const;

    // --- For the IDE ---
    bool LoadAtStartup() const { return loadAtStartup_; }
    void LoadAtStartup(bool load) { loadAtStartup_ = load; }
    IDTExtensibilityPtr Object() const { return object_; }
    // Creates the connection object and calls OnConnection with `mode`; nothing when connected.
    void ConnectWith(long mode);
    // OnDisconnection with `mode`, then the object goes; nothing when not connected.
    void DisconnectWith(long mode);

private:
    std::weak_ptr<IdeSession> session_;
    std::string progId_;
    std::string description_;
    bool loadAtStartup_;
    IDTExtensibilityPtr object_;
};

}  // namespace vbide
