#pragma once
// The IDE's add-in connection interface.  The IDE creates an add-in's connection class from its
// ProgID and calls, in this order over a session: OnConnection (with the connect mode:
// vbext_cm_AfterStartup when the user connects it later, vbext_cm_Startup or vbext_cm_CommandLine
// when the IDE connects it while starting, vbext_cm_External when another program asks),
// OnStartupComplete once the IDE has started (for add-ins connected while it started),
// OnAddInsUpdate whenever the list of connected add-ins changed, and OnDisconnection (with
// vbext_dm_HostShutdown or vbext_dm_UserClosed).  `custom` carries nothing from this IDE.
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class AddIn;
using AddInPtr = std::shared_ptr<AddIn>;
using CustomArgs = std::vector<std::string>;

class IDTExtensibility {
public:
    virtual ~IDTExtensibility() = default;
    virtual void OnConnection(const VBEPtr& vbInst, long connectMode, const AddInPtr& addInInst, CustomArgs& custom) = 0;
    virtual void OnDisconnection(long removeMode, CustomArgs& custom) = 0;
    virtual void OnStartupComplete(CustomArgs& custom) = 0;
    virtual void OnAddInsUpdate(CustomArgs& custom) = 0;
};

using IDTExtensibilityPtr = std::shared_ptr<IDTExtensibility>;

}  // namespace vbide
