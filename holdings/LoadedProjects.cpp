/*
 * Creates, finds and removes the per-project state entries held in one keyed list. Both Add
 * overloads go through Create, which wires the four collections to the new entry. Lookup prefers
 * the entry bound to the very IDE project object and falls back to an entry made by name only.
 */
#include "holdings/LoadedProjects.h"

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "holdings/ColoredItems.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/TaskItems.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/VBProject.h"

namespace holdings {

std::shared_ptr<LoadedProject> LoadedProjects::Add(const std::string& Key) { return Create(Key, nullptr); }

std::shared_ptr<LoadedProject> LoadedProjects::Add(const vbide::VBProjectPtr& project) {
    // A null project raises an object-required error instead of creating nameless state.
    if (!project) throw vb::Error(vb::kErrObjectRequired);
    return Create(project->Name(), project);
}

std::shared_ptr<LoadedProject> LoadedProjects::ItemFor(const vbide::VBProject& project) const {
    for (const auto& entry : list_.NewEnum()) {
        if (entry->BelongsTo(project)) return entry;
    }
    const auto named = list_.Item(project.Name());
    // The name fallback returns only an entry bound to no live project, so another open project's
    // same-named state is never returned.
    return named && !named->Project() ? named : nullptr;
}

std::shared_ptr<LoadedProject> LoadedProjects::Item(const std::string& key) const {
    const auto project = oG_ ? globals::ProjectResolver::Find(*oG_, key) : nullptr;
    return project ? ItemFor(*project) : list_.Item(key);
}

void LoadedProjects::Remove(const LoadedProject& entry) {
    // KeyedList positions start at 1. The entry is matched by address, so entries sharing a name
    // are told apart.
    long position = 1;
    for (const auto& e : list_.NewEnum()) {
        if (e.get() == &entry) {
            list_.Remove(position);
            return;
        }
        ++position;
    }
}

std::shared_ptr<LoadedProject> LoadedProjects::Create(const std::string& Key, const vbide::VBProjectPtr& owner) {
    auto project = std::make_shared<LoadedProject>();
    project->SetoG(oG_);
    project->SetProject(owner);
    // SetKey must run after SetProject so the companion file name comes from the owning project,
    // not from a name lookup.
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
