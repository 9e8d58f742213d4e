#include "host/QuorvaneSuite.h"

#include <memory>

#include "agenda/CAgenda.h"
#include "host/CodeDbWindows.h"
#include "host/ExplorerView.h"
#include "host/ListWindowsView.h"
#include "larder/CLarder.h"
#include "lexicon/CLexicon.h"
#include "main/Registration.h"
#include "sylvan/CSylvan.h"
#include "workbench/CWorkbench.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/IdeSession.h"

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
        // The same workbench and task list, noted so that the host can show and drive their windows.
        components->Register<contracts::CWorkbench>(core::kWorkbenchProgId, [] {
            auto workbench = std::make_shared<workbench::CWorkbench>();
            NoteWorkbench(workbench);
            return workbench;
        });
        components->Register<contracts::CAgenda>(core::kAgendaProgId, [] {
            auto agenda = std::make_shared<agenda::CAgenda>();
            NoteAgenda(agenda);
            return agenda;
        });
        // The code database and macro windows, noted likewise.
        components->Register<contracts::CLarder>(core::kLarderProgId, [] {
            auto larder = std::make_shared<larder::CLarder>();
            NoteLarder(larder);
            return larder;
        });
        components->Register<contracts::CLexicon>(core::kLexiconProgId, [] {
            auto lexicon = std::make_shared<lexicon::CLexicon>();
            NoteLexicon(lexicon);
            return lexicon;
        });
        core::RegisterClasses(session.Registry(), components);
        session.AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    };
}

}  // namespace host
