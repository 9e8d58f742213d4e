// The IDE's own actions as its user takes them: projects and components, code windows, run mode,
// time passing and saving.
#include <algorithm>
#include <map>

#include "host/CommandArgs.h"
#include "host/CommandTable.h"
#include "host/Console.h"
#include "host/IdeHost.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vb/RunEnding.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/files/RefusedFiles.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace host {

namespace {

long ComponentKind(const std::string& kind) {
    static const std::map<std::string, long> kinds = {
        {"form", vbide::vbext_ct_VBForm},
        {"module", vbide::vbext_ct_StdModule},
        {"class", vbide::vbext_ct_ClassModule},
        {"mdiform", vbide::vbext_ct_VBMDIForm},
        {"usercontrol", vbide::vbext_ct_UserControl},
        {"propertypage", vbide::vbext_ct_PropPage},
        {"userdocument", vbide::vbext_ct_DocObject},
    };
    const auto it = kinds.find(vb::LCase(kind));
    if (it == kinds.end())
        throw CommandError("\"" + kind +
                           "\" is no kind of component (form, module, class, mdiform, usercontrol, propertypage, "
                           "userdocument)");
    return it->second;
}

long ProjectKind(const std::string& kind) {
    static const std::map<std::string, long> kinds = {
        {"exe", vbide::vbext_pt_StandardExe},
        {"activex-exe", vbide::vbext_pt_ActiveXExe},
        {"dll", vbide::vbext_pt_ActiveXDll},
        {"ocx", vbide::vbext_pt_ActiveXControl},
    };
    const auto it = kinds.find(vb::LCase(kind));
    if (it == kinds.end()) throw CommandError("\"" + kind + "\" is no kind of project (exe, activex-exe, dll, ocx)");
    return it->second;
}

void RenameControl(IdeHost& ide, const vbide::VBComponentPtr& owner, const std::string& name, long index,
                   const std::string& newName) {
    if (!owner->HasDesigner()) throw CommandError("the component " + owner->Name() + " has no controls");
    vbide::VBControlPtr control;
    for (const auto& c : *owner->Designer()->VBControls()) {
        if (vbide::SameName(c->Name(), name) && (index < 0 ? !c->IsInArray() : c->Index() == index)) control = c;
    }
    if (!control) {
        throw CommandError(owner->Name() + " has no control " + name +
                           (index < 0 ? std::string() : "(" + std::to_string(index) + ")"));
    }
    ide.Session().Operations().RenameControl(owner, control, newName);
}

void Open(const CommandCall& c) {
    c.Need(1, 1);
    // The path is the user's, used as given.
    const auto project = c.ide.Open(c.args[0].text);
    c.Print("opened " + project->Name() + "\n");
}

void Close(const CommandCall& c) {
    c.Need(1, 1);
    auto& ops = c.ide.Session().Operations();
    if (c.args[0].text == "--all") {
        ops.CloseAll();
        return;
    }
    ops.CloseProject(c.ide.Project(A(c.args[0])));
}

void Add(const CommandCall& c) {
    const auto& a = c.args;
    c.Need(1, 2);
    auto& ops = c.ide.Session().Operations();
    if (Lower(a[0]) == "project") {
        const auto p = ops.AddProject(a.size() > 1 ? ProjectKind(A(a[1])) : vbide::vbext_pt_StandardExe);
        c.Print("added " + p->Name() + "\n");
        return;
    }
    const long kind = ComponentKind(A(a[0]));
    vbide::VBProjectPtr project = c.ide.VBE()->ActiveVBProject();
    std::string name = a.size() > 1 ? A(a[1]) : "";
    const auto dot = name.find('.');
    if (dot != std::string::npos) {
        project = c.ide.Project(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    if (!project) throw CommandError("no project is open");
    // The name is checked before anything is added: a refused name leaves the project as it was.
    if (!name.empty()) project->VBComponents()->CheckName(name);
    const auto component = ops.AddComponent(project, kind);
    if (!name.empty()) {
        try {
            ops.RenameComponent(component, name);
        } catch (const vb::Error&) {
            // The new component stays: the user is told it is there, under the IDE's name.
            c.Print("added " + project->Name() + "." + component->Name() + ", not renamed to " + name + "\n");
            throw;
        }
    }
    c.Print("added " + project->Name() + "." + component->Name() + "\n");
}

void Remove(const CommandCall& c) {
    c.Need(2, 2);
    if (Lower(c.args[0]) != "component") c.Usage();
    const auto component = c.ide.Component(A(c.args[1]));
    if (!c.ide.Session().Operations().RemoveComponent(component)) c.Print("not removed: " + component->Name() + "\n");
}

void Rename(const CommandCall& c) {
    const auto& a = c.args;
    c.Need(3, 3);
    auto& ops = c.ide.Session().Operations();
    const std::string what = Lower(a[0]);
    if (what == "project") {
        ops.RenameProject(c.ide.Project(A(a[1])), A(a[2]));
    } else if (what == "component") {
        ops.RenameComponent(c.ide.Component(A(a[1])), A(a[2]));
    } else if (what == "control") {
        std::string control;
        long index = -1;
        const auto owner = c.ide.ControlOwner(A(a[1]), control, index);
        RenameControl(c.ide, owner, control, index, A(a[2]));
    } else {
        c.Usage();
    }
}

void Select(const CommandCall& c) {
    c.Need(1, 1);
    c.ide.Session().Operations().SelectComponent(c.ide.Component(A(c.args[0])));
}

void Activate(const CommandCall& c) {
    const auto& a = c.args;
    c.Need(1, 2);
    auto& ops = c.ide.Session().Operations();
    if (a.size() == 2) {
        if (Lower(a[0]) != "project") c.Usage();
        ops.ActivateProject(c.ide.Project(A(a[1])));
        return;
    }
    ops.ActivateComponent(c.ide.Component(A(a[0])));
}

void Code(const CommandCall& c) {
    const auto& a = c.args;
    c.Need(1, 3);
    const auto component = c.ide.Component(A(a[0]));
    if (a.size() > 1) NeedCaretLine(component->CodeModule(), Number(a[1], "line number"));
    const auto pane = c.ide.Session().Operations().ViewCode(component);
    if (a.size() > 1) {
        const long line = Number(a[1], "line number");
        const long column = a.size() > 2 ? Number(a[2], "column") : 1;
        pane->SetSelection(line, column, line, column);
    }
}

void Wait(const CommandCall& c) {
    c.Need(1, 1);
    c.ide.Wait(Duration(c.args[0]));
}

void Run(const CommandCall& c) {
    c.Need(0, 0);
    c.ide.Session().Operations().StartProgram();
}

void End(const CommandCall& c) {
    c.Need(0, 0);
    c.ide.Session().Operations().EndProgram();
}

void Save(const CommandCall& c) {
    const auto& a = c.args;
    c.Need(0, 2);
    auto& ops = c.ide.Session().Operations();
    bool done = true;
    // Files the user kept as another program changed them: the save goes on with the others.
    std::vector<std::string> kept;
    std::map<std::string, std::string> keptWhy;
    // Files that could not be written (their line ends, a link in their place, a full disk): every
    // save goes on with the others and lists these at its end.
    vbide::RefusedFiles refused;
    const auto step = [&](bool saved) {
        for (const auto& file : ops.KeptFiles()) {
            if (std::find(kept.begin(), kept.end(), file) == kept.end()) kept.push_back(file);
        }
        keptWhy.insert(ops.KeptWhy().begin(), ops.KeptWhy().end());
        refused.Append(ops.Refused());
        done = done && saved;
        return saved || !ops.KeptFiles().empty() || !ops.Refused().Empty();
    };
    // What the suite could not store of a project's state it says on standard error as it happens.
    const unsigned long failuresBefore = vb::FailuresSoFar();
    const std::size_t changedBefore = c.ide.UnsavedFiles().size();
    {
        // `--all` saves every file one by one, yet as one save: a file changed on disk is asked
        // about once, and what the suite keeps of each project is stored once, at its end.  The save
        // ends, its folders synced, before the command says what it saved; a folder that cannot be
        // synced fails the save.
        vbide::OneSave save(c.ide.Session().Events());
        if (a.empty()) {
            const auto active = c.ide.VBE()->ActiveVBProject();
            if (!active) throw CommandError("no project is open");
            step(ops.SaveProject(active));
        } else if (a[0].text == "--all") {
            c.Need(1, 1);
            // Every file, changed or not, as the IDE writes it: each component, then each project
            // file, then the group file.  A program asked to end stops between two files, as the
            // IDE's own saves do: what is written stays, the rest is kept as the way out keeps it.
            // A file that cannot be written (its line ends, a link in its place, a full disk) is
            // left changed in memory and the save goes on with the others; they are listed at the end.
            bool goOn = true;
            const auto mayGoOn = [&] {
                if (vb::RunEnding::Reason() != 0) goOn = done = false;
                return goOn;
            };
            const auto attempt = [&](const std::string& ideFile, const std::string& name, const auto& save) {
                try {
                    return step(save());
                } catch (const vb::Error& e) {
                    refused.Add(ideFile, name, e);
                    done = false;
                    return true;
                }
            };
            const auto projects = c.ide.VBE()->VBProjects();
            for (const auto& p : *projects) {
                for (const auto& component : *p->VBComponents()) {
                    if (!mayGoOn()) break;
                    goOn = attempt(component->FileNames(1), component->Name(), [&] { return ops.SaveComponent(component); });
                }
                if (!mayGoOn()) break;
                p->SetIsDirty(true);
                goOn = attempt(p->FileName(), p->Name(), [&] { return ops.SaveProjectFile(p); });
                if (!goOn) break;
            }
            if (mayGoOn() && projects->Count() >= 2)
                attempt(projects->GroupFileName(), "the group", [&] { return ops.SaveGroupFile(); });
        } else if (Lower(a[0]) == "component") {
            c.Need(2, 2);
            step(ops.SaveComponent(c.ide.Component(A(a[1]))));
        } else {
            c.Need(1, 1);
            step(ops.SaveProject(c.ide.Project(A(a[0]))));
        }
        save.End();
    }
    const bool stateLost = vb::FailuresSoFar() != failuresBefore;
    if (!refused.Empty() && vb::RunEnding::Reason() == 0) {
        std::string told = IdeHost::RefusedText(refused, kept.empty());
        if (!kept.empty()) told += "\n" + IdeHost::SaveFailure(kept, keptWhy);
        if (stateLost) told += "\nQuorvane's state of the project is not stored (said above)";
        throw CommandError(told);
    }
    if (stateLost) {
        throw CommandError(std::string(done ? "the files are saved, but " : "") +
                           "Quorvane's state of the project is not stored (said above)");
    }
    if (done) {
        c.Print("saved\n");
        return;
    }
    if (vb::RunEnding::Reason() != 0) {
        throw CommandError(c.ide.StoppedSave(changedBefore, refused, kept, keptWhy));
    }
    // A file kept as it is on disk leaves the user's changes unsaved: the script fails, and standard
    // error says which file and why, as it does for a file that could not be written.
    if (!kept.empty()) throw CommandError(IdeHost::SaveFailure(kept, keptWhy));
    c.Print(IdeHost::SaveFailure(kept) + "\n");
}

}  // namespace

std::vector<CommandSpec> IdeCommands() {
    return {
        {"open", "open FILE.vbp|FILE.vbg", "open a project or project group", &Open},
        {"close", "close PROJECT | close --all", "close a project, or all of them", &Close},
        {"add", "add project [exe|dll|ocx|activex-exe] | add KIND [NAME|PROJECT.NAME]",
         "add a project, or a form, module, class, mdiform, usercontrol, propertypage, userdocument", &Add},
        {"remove", "remove component COMPONENT", "remove a component", &Remove},
        {"rename", "rename project NAME NEW | rename component COMPONENT NEW | rename control COMPONENT.CONTROL NEW",
         "rename a project, a component or a control", &Rename},
        {"select", "select COMPONENT", "select a component in the project window", &Select},
        {"activate", "activate COMPONENT | activate project NAME",
         "show a component's designer (or code), or make a project the active one", &Activate},
        {"code", "code COMPONENT [LINE [COLUMN]]", "open a component's code window with the caret at a line and column",
         &Code},
        {"wait", "wait DURATION (500ms, 5s, 2m, 1h)", "let time pass", &Wait},
        {"run", "run", "start the program (run mode)", &Run},
        {"end", "end", "end the program (design mode)", &End},
        {"save", "save [PROJECT] | save component COMPONENT | save --all",
         "save the active (or named) project, a component, or every file of every project", &Save},
    };
}

}  // namespace host
