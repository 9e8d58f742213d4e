/*
 * Binds ProgIDs to factories. RegisterComponents fills the suite's ComponentRegistry, filing each
 * entry under its contract interface with a concrete class made on demand. RegisterClasses gives
 * the IDE's class registry the three tool-window documents and the Connect add-in, whose factory
 * hands each Connect the same registry. Nothing is created here: each lambda runs only when its
 * ProgID is asked for.
 */
#include "main/Registration.h"

#include "contracts/DialogsScrivener.h"
#include "holdings/LoadedProjects.h"
#include "agenda/Agenda.h"
#include "agenda/CAgenda.h"
#include "larder/CLarder.h"
#include "lexicon/CLexicon.h"
#include "main/CMainCommandbar.h"
#include "main/Connect.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "scrivener/DialogsScrivener.h"
#include "scrivener/Scrivener.h"
#include "sylvan/CSylvan.h"
#include "sylvan/Sylvan.h"
#include "workbench/CWorkbench.h"
#include "workbench/Workbench.h"

namespace core {

void RegisterComponents(ComponentRegistry& components) {
    components.Register<holdings::LoadedProjects>(kLoadedProjectsProgId,
                                                  [] { return std::make_shared<holdings::LoadedProjects>(); });
    components.Register<contracts::Scrivener>(kScrivenerProgId,
                                              [] { return std::make_shared<scrivener::Scrivener>(); });
    components.Register<contracts::DialogsScrivener>(
        kDialogsScrivenerProgId, [] { return std::make_shared<scrivener::DialogsScrivener>(); });
    // The menu makes the code assistant's dialogs when a command first needs them, by ProgID.
    const ComponentRegistry* registry = &components;
    // The raw pointer means the registry must outlive every menu made here. The inner factory is
    // handed to CMainCommandbar unrun and asks the registry for kDialogsScrivenerProgId each time
    // it is called.
    components.Register<contracts::CMainCommandbar>(kMainCommandbarProgId, [registry] {
        return std::make_shared<CMainCommandbar>(
            [registry] { return registry->Create<contracts::DialogsScrivener>(kDialogsScrivenerProgId); });
    });
    components.Register<contracts::CSylvan>(kSylvanProgId, [] { return std::make_shared<sylvan::CSylvan>(); });
    components.Register<contracts::CWorkbench>(kWorkbenchProgId, [] { return std::make_shared<workbench::CWorkbench>(); });
    components.Register<contracts::CAgenda>(kAgendaProgId, [] { return std::make_shared<agenda::CAgenda>(); });
    components.Register<contracts::CLarder>(kLarderProgId, [] { return std::make_shared<larder::CLarder>(); });
    components.Register<contracts::CLexicon>(kLexiconProgId, [] { return std::make_shared<lexicon::CLexicon>(); });
}

void RegisterClasses(vbide::ClassRegistry& ideClasses, std::shared_ptr<const ComponentRegistry> components) {
    // The explorer's docked window: the IDE makes this document inside it.
    ideClasses.RegisterDocument(sylvan::kSylvanDocumentProgId, [] { return std::make_shared<sylvan::Sylvan>(); });
    ideClasses.RegisterDocument(workbench::kWorkbenchDocumentProgId, [] { return std::make_shared<workbench::Workbench>(); });
    ideClasses.RegisterDocument(agenda::kAgendaDocumentProgId, [] { return std::make_shared<agenda::Agenda>(); });
    // The lambda holds a shared reference to the registry, so the registry lasts as long as the
    // IDE keeps this factory, and each Connect it makes gets that same registry.
    ideClasses.RegisterAddIn(kConnectProgId, [components]() -> vbide::IDTExtensibilityPtr {
        return std::make_shared<Connect>(components);
    });
}

}  // namespace core
