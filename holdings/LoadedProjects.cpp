#include "holdings/LoadedProjects.h"

#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/TaskItems.h"

namespace holdings {

std::shared_ptr<LoadedProject> LoadedProjects::Add(const std::string& Key) {
    auto project = std::make_shared<LoadedProject>();
    project->SetoG(oG_);
    project->SetKey(Key);

    auto hist = std::make_shared<HistItems>();
    project->SetHistItems(hist);
    hist->SetoG(oG_);
    hist->SetParent(project);

    auto shortcuts = std::make_shared<ListViewItems>();
    project->SetListViewItems(shortcuts);
    shortcuts->SetParent(project);

    auto tasks = std::make_shared<TaskItems>();
    project->SetTaskItems(tasks);
    tasks->SetParent(project);

    auto marks = std::make_shared<ColoredItems>();
    project->SetColoredItems(marks);
    marks->SetParent(project);

    list_.Append(project);
    return project;
}

}  // namespace holdings
