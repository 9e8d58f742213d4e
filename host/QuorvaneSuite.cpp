#include "host/QuorvaneSuite.h"

#include <memory>

#include "host/ExplorerView.h"
#include "main/Registration.h"
#include "sylvan/CSylvan.h"
#include "platform/vbide/AddIns.h"
#include "platform/vbide/IdeSession.h"

namespace host {

SuiteInstaller QuorvaneSuite() {
    return [](vbide::IdeSession& session) {
        auto components = std::make_shared<core::ComponentRegistry>();
        core::RegisterComponents(*components);
        // The same explorer, noted so that the host can show and drive its window.
        components->Register<contracts::CSylvan>(core::kSylvanProgId, [] {
            auto explorer = std::make_shared<sylvan::CSylvan>();
            NoteExplorer(explorer);
            return explorer;
        });
        // The workbench, task list, code database and macro windows are not built yet: unregistered,
        // the core goes on without them.
        core::RegisterClasses(session.Registry(), components);
        session.AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    };
}

}  // namespace host
