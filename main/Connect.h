#pragma once
// The object through which the IDE loads the suite.  Creating it makes the global object with the
// state store and the code assistant; when the IDE has started it builds the menu, the tool-window
// components, the processor window and the IDE event handlers; at disconnection it stores every
// project's state and takes the rest down again in a fixed order.  No step reports a failure to the
// IDE: a step that fails is skipped, and a component that cannot be created is left out.
#include <memory>

#include "main/ComponentRegistry.h"
#include "main/MainModule.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/IDTExtensibility.h"

namespace globals {
class CGlobals;
}

namespace core {

class CFileHandler;
class CCtlHandler;
class CCmpHandler;
class CPrjHandler;
class CCbrHandler;
class FInvisibleProcessor;

class Connect : public vbide::IDTExtensibility, public std::enable_shared_from_this<Connect> {
public:
    explicit Connect(std::shared_ptr<const ComponentRegistry> components);
    ~Connect() override;
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    void OnConnection(const vbide::VBEPtr& VBInst, long ConnectMode, const vbide::AddInPtr& AddInInst,
                      vbide::CustomArgs& custom) override;
    void OnDisconnection(long RemoveMode, vbide::CustomArgs& custom) override;
    void OnStartupComplete(vbide::CustomArgs& custom) override;
    void OnAddInsUpdate(vbide::CustomArgs& custom) override;

    // The connect modes.
    static constexpr long vbext_cm_AfterStartup = 0;
    static constexpr long vbext_cm_Startup = 1;
    static constexpr long vbext_cm_External = 2;
    static constexpr long vbext_cm_CommandLine = 3;

    // How long the start-up waits for the IDE's main window: passes, each letting the IDE process
    // its pending messages once.
    static constexpr int kMainWindowWaitPasses = 100;

private:
    friend struct ConnectTestPeer;

    enum class Startup { Mode0, Mode2, IdeStart };

    void StartupSequence(Startup variant);
    void CreateAll();
    void ConnectHandlers();
    void FindIdeMainWindow();
    template <class Interface>
    std::shared_ptr<Interface> CreateComponent(const char* progId) const;

    std::shared_ptr<const ComponentRegistry> components_;
    MainModulePtr module_;

    // Kept in this order (the handlers are made and connected in another, see CreateAll).
    std::shared_ptr<CFileHandler> fileHandler_;
    std::shared_ptr<CCtlHandler> ctlHandler_;
    std::shared_ptr<CCmpHandler> cmpHandler_;
    std::shared_ptr<CPrjHandler> prjHandler_;
    std::shared_ptr<CCbrHandler> cbrHandler_;
    vbide::AddInPtr addIn_;
    std::shared_ptr<FInvisibleProcessor> processor_;
    std::shared_ptr<globals::CGlobals> oG;
    bool started_ = false;
};

// CreateObject by ProgID, through the registry the program running the IDE filled.
template <class Interface>
std::shared_ptr<Interface> Connect::CreateComponent(const char* progId) const {
    return vb::Need(components_).Create<Interface>(progId);
}

}  // namespace core
