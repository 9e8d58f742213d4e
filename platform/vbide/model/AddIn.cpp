/*
 * Starts and stops one add-in, made from its ProgID through the registry of the session it holds
 * weakly. ConnectWith stores the object before calling its OnConnection and clears it again if
 * that call throws a vb::Error. DisconnectWith clears the object when it leaves, even if
 * OnDisconnection throws. Connect(bool) then asks the session's AddIns collection to update.
 */
#include "platform/vbide/model/AddIn.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeSession.h"

namespace vbide {

AddIn::AddIn(std::weak_ptr<IdeSession> session, std::string progId, std::string description, bool loadAtStartup)
    : session_(std::move(session)), progId_(std::move(progId)), description_(std::move(description)),
      loadAtStartup_(loadAtStartup) {}

std::shared_ptr<AddIns> AddIn::Collection() const {
    const auto session = session_.lock();
    return session ? session->AddIns() : nullptr;
}

void AddIn::Connect(bool connect) {
    // When the add-in is already in the wanted state, nothing runs and the collection is not
    // updated.
    if (connect == Connect()) return;
    if (connect) {
        ConnectWith(vbext_cm_AfterStartup);
    } else {
        DisconnectWith(vbext_dm_UserClosed);
    }
    // Collection() gives null once the session has ended, so no update happens then.
    if (const auto all = Collection()) all->Update();
}

void AddIn::ConnectWith(long mode) {
    if (object_) return;
    const auto session = session_.lock();
    if (!session) throw vb::Error(vb::kErrObjectRequired, "The IDE has ended");
    auto object = session->Registry().CreateAddIn(progId_);
    // Connected from the moment OnConnection runs: the add-in may look itself up in VBE.AddIns.
    object_ = object;
    CustomArgs custom;
    try {
        object->OnConnection(session->VBE(), mode, shared_from_this(), custom);
    } catch (const vb::Error&) {
        // A vb::Error from OnConnection leaves the add-in unconnected before the error is
        // rethrown.
        object_.reset();
        throw;
    }
}

void AddIn::DisconnectWith(long mode) {
    if (!object_) return;
    // This copy is what OnDisconnection is called through, since `release` resets object_ on any
    // exit from this scope.
    auto object = object_;
    CustomArgs custom;
    // The add-in counts as gone whatever its OnDisconnection does.
    struct Release {
        IDTExtensibilityPtr& slot;
        ~Release() { slot.reset(); }
    } release{object_};
    object->OnDisconnection(mode, custom);
}

}  // namespace vbide
