#pragma once
// How the program that runs the IDE makes the suite available:
//
//   auto components = std::make_shared<core::ComponentRegistry>();
//   core::RegisterComponents(*components);          // state store, code assistant, the component windows
//   components->Register<contracts::CLarder>(core::kLarderProgId, [] { return ...; });  // to replace one
//   core::RegisterClasses(session->Registry(), components);
//   session->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
//   session->Startup();                              // the IDE creates and connects Connect
//
// Connect creates every component through `components` when it connects; a ProgID that is not
// registered leaves that component out, and the suite runs without it.
#include <memory>

#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"

namespace vbide {
class ClassRegistry;
}

namespace core {

// Registers the classes this library provides: the state store (kLoadedProjectsProgId), the code
// assistant (kScrivenerProgId), its parameter dialogs (kDialogsScrivenerProgId), the menu
// (kMainCommandbarProgId), the explorer (kSylvanProgId), the workbench (kWorkbenchProgId), the task
// list (kAgendaProgId), the code database window (kLarderProgId) and the macro definitions window
// (kLexiconProgId).
void RegisterComponents(ComponentRegistry& components);

// Registers Connect (kConnectProgId) with the IDE, and the tool-window documents of the explorer,
// the workbench and the task list; each Connect the IDE creates uses `components`.
void RegisterClasses(vbide::ClassRegistry& ideClasses, std::shared_ptr<const ComponentRegistry> components);

}  // namespace core
