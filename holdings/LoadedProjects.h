#pragma once
// Every project open in the IDE, in the order they were added, each with its state.  The add-in
// core creates the one instance, sets oG at once and keeps it in oG->LoadedProjects().
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "holdings/KeyedList.h"
#include "holdings/LoadedProject.h"
#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}

namespace holdings {

class LoadedProjects {
public:
    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> v) { oG_ = std::move(v); }
    // Creates and wires the state of one project; it neither reads the companion file nor rejects a
    // name that is listed already (Item and Remove then reach the earlier one).
    std::shared_ptr<LoadedProject> Add(const std::string& Key);
    // The same for a project of the IDE: the state is that project's own, found again by ItemFor
    // and kept in its own companion file even while another open project has the same name.
    std::shared_ptr<LoadedProject> Add(const vbide::VBProjectPtr& project);
    // By 1-based position, or by the project's name: the state of the project the name means to the
    // user's action (globals::ProjectResolver), so that a copy opened beside its original never
    // reaches the original's state; for state added by name alone, the first of the name compared
    // exactly.  Null when nothing matches.
    std::shared_ptr<LoadedProject> Item(long position) const { return list_.Item(position); }
    std::shared_ptr<LoadedProject> Item(const std::string& key) const;
    // The state the explorer, the workbench and the task list show for a name: of two open projects
    // with one name, the one loaded first, whatever project the user acts in.
    std::shared_ptr<LoadedProject> ShownItem(const std::string& key) const { return list_.Item(key); }
    // The state of that very project; for state added by name alone, the first of the project's
    // name.  Null when nothing matches.
    std::shared_ptr<LoadedProject> ItemFor(const vbide::VBProject& project) const;
    // Whether the windows show this state: no project loaded before it has its name.
    bool Shown(const LoadedProject& entry) const { return list_.Item(entry.Key()).get() == &entry; }
    // Removes that very entry (Remove(key) would take the first of its name).
    void Remove(const LoadedProject& entry);
    long Count() const { return list_.Count(); }
    void Remove(long position) { list_.Remove(position); }
    void Remove(const std::string& key) {
        if (const auto entry = Item(key)) Remove(*entry);
    }
    std::vector<std::shared_ptr<LoadedProject>> NewEnum() const { return list_.NewEnum(); }

private:
    std::shared_ptr<LoadedProject> Create(const std::string& Key, const vbide::VBProjectPtr& project);

    std::shared_ptr<globals::CGlobals> oG_;
    KeyedList<LoadedProject> list_;
};

}  // namespace holdings
