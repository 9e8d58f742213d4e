#pragma once
// The one global object (`oG`) through which every component meets the others.  Mostly a store: a
// get returns what was last set, and an object member is null until somebody sets it.  Three members
// do more: the current member path is also written to the settings store for the next IDE session,
// NeedCodeDatabase tries the opener again, and the acting project is set only by the scope that
// names it (ProjectResolver::ActingProjectScope), never by a plain set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/vbide/model/Fwd.h"

namespace contracts {
class CSylvan;
class CWorkbench;
class CAgenda;
class CLarder;
class CLexicon;
class Scrivener;
class FInvisibleProcessor;
}  // namespace contracts
namespace holdings {
class LoadedProjects;
}
namespace dao {
class Database;
}

namespace globals {

class ProjectResolver;

class CGlobals {
public:
    // Gives back the member path that was current when the previous IDE session ended.
    CGlobals();

    // Components.
    std::shared_ptr<contracts::CSylvan> Explorer() const { return explorer_; }
    void SetExplorer(std::shared_ptr<contracts::CSylvan> v) { explorer_ = std::move(v); }
    std::shared_ptr<contracts::CWorkbench> Workbench() const { return workbench_; }
    void SetWorkbench(std::shared_ptr<contracts::CWorkbench> v) { workbench_ = std::move(v); }
    std::shared_ptr<contracts::CAgenda> Agenda() const { return agenda_; }
    void SetAgenda(std::shared_ptr<contracts::CAgenda> v) { agenda_ = std::move(v); }
    std::shared_ptr<contracts::CLarder> Larder() const { return larder_; }
    void SetLarder(std::shared_ptr<contracts::CLarder> v) { larder_ = std::move(v); }
    std::shared_ptr<contracts::CLexicon> Lexicon() const { return lexicon_; }
    void SetLexicon(std::shared_ptr<contracts::CLexicon> v) { lexicon_ = std::move(v); }
    std::shared_ptr<contracts::Scrivener> Scrivener() const { return scrivener_; }
    void SetScrivener(std::shared_ptr<contracts::Scrivener> v) { scrivener_ = std::move(v); }
    std::shared_ptr<holdings::LoadedProjects> LoadedProjects() const { return loadedProjects_; }
    void SetLoadedProjects(std::shared_ptr<holdings::LoadedProjects> v) { loadedProjects_ = std::move(v); }
    std::shared_ptr<contracts::FInvisibleProcessor> InvisibleProcessor() const { return invisibleProcessor_; }
    void SetInvisibleProcessor(std::shared_ptr<contracts::FInvisibleProcessor> v) {
        invisibleProcessor_ = std::move(v);
    }

    // The IDE root object and the open code database (null while none is open).
    vbide::VBEPtr VBInstance() const { return vbInstance_; }
    void SetVBInstance(vbide::VBEPtr v) { vbInstance_ = std::move(v); }
    std::shared_ptr<dao::Database> CodeDatabase() const { return codeDatabase_; }
    void SetCodeDatabase(std::shared_ptr<dao::Database> v) { codeDatabase_ = std::move(v); }
    // For a caller about to use the database (a window filling itself, a buffer, a macro): the
    // open one, or what the opener set by the code assistant makes of it first: it tries again a
    // file that could not be opened before (a lock is usually brief), and opens anew a file another
    // program replaced since it was opened.
    std::shared_ptr<dao::Database> NeedCodeDatabase() {
        if (codeDatabaseRetry_) codeDatabaseRetry_();
        return codeDatabase_;
    }
    void SetCodeDatabaseRetry(std::function<void()> retry) { codeDatabaseRetry_ = std::move(retry); }
    // Why no code database is open, in the user's words ("the code database 'FILE' could not be
    // opened: REASON"); "" while one is open or none was looked for.
    const std::string& CodeDatabaseProblem() const { return codeDatabaseProblem_; }
    void SetCodeDatabaseProblem(std::string v) { codeDatabaseProblem_ = std::move(v); }

    // 32-bit values.
    long IDEWindowHandle() const { return ideWindowHandle_; }
    void SetIDEWindowHandle(long v) { ideWindowHandle_ = v; }
    long IDEProcessId() const { return ideProcessId_; }
    void SetIDEProcessId(long v) { ideProcessId_ = v; }
    // Nothing records a line or column with the current member, so both read 0.
    long CurrentHistItemLine() const { return 0; }
    long CurrentHistItemColumn() const { return 0; }

    // Mirrors of settings (1 = on) and the history timer's interval.
    short AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(short v) { autoRefresh_ = v; }
    short RefreshAfterSave() const { return refreshAfterSave_; }
    void SetRefreshAfterSave(short v) { refreshAfterSave_ = v; }
    short HistoryUpdateInterval() const { return historyUpdateInterval_; }
    void SetHistoryUpdateInterval(short v) { historyUpdateInterval_ = v; }

    // The project the user acts in, while an action in one project runs (ProjectResolver's
    // ActingProjectScope opens and ends it); null between actions.  Not kept alive by this store.
    vbide::VBProjectPtr ActingProject() const { return actingProject_.lock(); }

    bool CodeWindowActive() const { return codeWindowActive_; }
    void SetCodeWindowActive(bool v) { codeWindowActive_ = v; }

    // Texts.
    const std::string& AppPath() const { return appPath_; }
    void SetAppPath(const std::string& v) { appPath_ = v; }
    const std::string& CodeDbPath() const { return codeDbPath_; }
    void SetCodeDbPath(const std::string& v) { codeDbPath_ = v; }
    const std::string& PathSeparator() const { return pathSeparator_; }
    void SetPathSeparator(const std::string& v) { pathSeparator_ = v; }
    const std::string& CurrentHistItem() const { return currentHistItem_; }
    // Also remembered for the next IDE session.  The path is bound to `project`, the project it was
    // made in, so that beside a same-named copy it is booked into that project's history; null when
    // the path names no project the caller holds.
    void SetCurrentHistItem(const std::string& v, const vbide::VBProjectPtr& project);
    // That project; null for a path remembered from the last session or whose project is gone.
    vbide::VBProjectPtr CurrentHistProject() const { return currentHistProject_.lock(); }
    const std::string& PendingProject() const { return pendingProject_; }
    void SetPendingProject(const std::string& v) { pendingProject_ = v; }
    const std::string& StartupProject() const { return startupProject_; }
    void SetStartupProject(const std::string& v) { startupProject_ = v; }
    const std::string& SelectedHistObject() const { return selectedHistObject_; }
    void SetSelectedHistObject(const std::string& v) { selectedHistObject_ = v; }
    // "Back", "Next" or "".
    const std::string& SelectedHistType() const { return selectedHistType_; }
    void SetSelectedHistType(const std::string& v) { selectedHistType_ = v; }

    // Index = IDE component type - 1 (0 to 10); "" outside.  Forms and MDI forms share one folder.
    std::string ComponentFolderName(int Index) const;
    // One of the explorer's node image keys; "" outside 0 to 10.
    std::string ComponentImageKey(int Index) const;

private:
    friend class ProjectResolver;
    void SetActingProject(const vbide::VBProjectPtr& v) { actingProject_ = v; }

    std::shared_ptr<contracts::CSylvan> explorer_;
    std::shared_ptr<contracts::CWorkbench> workbench_;
    std::shared_ptr<contracts::CAgenda> agenda_;
    std::shared_ptr<contracts::CLarder> larder_;
    std::shared_ptr<contracts::CLexicon> lexicon_;
    std::shared_ptr<contracts::Scrivener> scrivener_;
    std::shared_ptr<holdings::LoadedProjects> loadedProjects_;
    std::shared_ptr<contracts::FInvisibleProcessor> invisibleProcessor_;
    vbide::VBEPtr vbInstance_;
    std::weak_ptr<vbide::VBProject> actingProject_;
    std::shared_ptr<dao::Database> codeDatabase_;
    std::function<void()> codeDatabaseRetry_;
    std::string codeDatabaseProblem_;
    long ideWindowHandle_ = 0;
    long ideProcessId_ = 0;
    short autoRefresh_ = 0;
    short refreshAfterSave_ = 0;
    short historyUpdateInterval_ = 0;
    bool codeWindowActive_ = false;
    std::string appPath_;
    std::string codeDbPath_;
    // The explorer control writes "/" when it first shows; state read before that must already split.
    std::string pathSeparator_ = "/";
    std::string currentHistItem_;
    std::weak_ptr<vbide::VBProject> currentHistProject_;
    std::string pendingProject_;
    std::string startupProject_;
    std::string selectedHistObject_;
    std::string selectedHistType_;
};

}  // namespace globals
