#include "platform/vbide/ide/IdeSaver.h"

#include <filesystem>

#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeMainWindow.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "platform/vb/RunEnding.h"

namespace vbide {
namespace {

struct FileKind {
    const char* extension;
    const char* filter;
};

FileKind KindOf(long componentType) {
    switch (componentType) {
        case vbext_ct_StdModule: return {"bas", "Basic Files (*.bas)|*.bas"};
        case vbext_ct_ClassModule: return {"cls", "Class Files (*.cls)|*.cls"};
        case vbext_ct_PropPage: return {"pag", "Property Page Files (*.pag)|*.pag"};
        case vbext_ct_UserControl: return {"ctl", "User Control Files (*.ctl)|*.ctl"};
        case vbext_ct_DocObject: return {"dob", "User Document Files (*.dob)|*.dob"};
        case vbext_ct_ActiveXDesigner: return {"dsr", "Designer Files (*.dsr)|*.dsr"};
        default: return {"frm", "Form Files (*.frm)|*.frm"};
    }
}

// The folder a new file of the project is proposed in: the project's, else that of a component
// saved already ("" when nothing of the project was ever saved).
std::string ProposedFolder(const VBProjectPtr& project) {
    if (!project->FileName().empty()) return FolderOf(ToNativePath(project->FileName()));
    for (const auto& c : *project->VBComponents()) {
        if (!c->FileNames(1).empty()) return FolderOf(ToNativePath(c->FileNames(1)));
    }
    return "";
}

std::string Proposed(const std::string& folder, const std::string& file) {
    return ToIdePath(folder.empty() ? file : (std::filesystem::path(folder) / file).string());
}

// The dialog's own window stands on the desktop while the user answers.
class DialogWindow {
public:
    explicit DialogWindow(win::HWND owner) {
        win::WindowCreate p;
        p.className = kDialogClass;
        p.caption = "Save File As";
        p.style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE;
        p.parent = owner;
        p.rect = win::RECT{100, 100, 540, 420};
        hwnd_ = win::Desktop::Instance().Create(p);
    }
    ~DialogWindow() {
        if (hwnd_ && win::Desktop::Existing() && win::Desktop::Instance().IsWindow(hwnd_)) {
            win::Desktop::Instance().Destroy(hwnd_);
        }
    }
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

private:
    win::HWND hwnd_ = 0;
};

}  // namespace

long IdeSaver::FileTypeOf(long componentType) {
    switch (componentType) {
        case vbext_ct_StdModule: return vbext_ft_Module;
        case vbext_ct_ClassModule: return vbext_ft_Class;
        case vbext_ct_UserControl: return vbext_ft_UserControl;
        case vbext_ct_PropPage: return vbext_ft_PropertyPage;
        case vbext_ct_DocObject: return vbext_ft_DocObject;
        case vbext_ct_ActiveXDesigner: return vbext_ft_Designers;
        case vbext_ct_ResFile: return vbext_ft_Res;
        case vbext_ct_RelatedDocument: return vbext_ft_Binary;
        default: return vbext_ft_Form;
    }
}

bool IdeSaver::AskFileName(const std::string& proposed, const std::string& filter, const std::string& extension,
                           std::string& chosen) {
    forms::FileDialogRequest request;
    request.save = true;
    request.dialogTitle = "Save File As";
    request.fileName = proposed;
    request.filter = filter;
    request.defaultExt = extension;
    DialogWindow window(session_.Frame().hWnd());
    std::string answer;
    if (!forms::CurrentInteraction().FileDialog(request, answer) || answer.empty()) return false;
    chosen = ToIdePath(AbsolutePath(ToNativePath(answer)));
    return true;
}

bool IdeSaver::Write(const std::string& fileName, const std::string& name, const std::function<void()>& write) {
    // The model's own save raises the file events around each write; a sink's cancel ends the save.
    try {
        write();
    } catch (const vb::Error& e) {
        if (e.Number() == kErrWriteCancelled) return false;
        if (e.Number() == kErrOverwriteDeclined) {
            kept_.push_back(fileName);
            // "'<file>' was not saved: <why>, and ...": the why alone, for a list of such files.
            std::string why = e.Description();
            const std::string lead = " was not saved: ";
            if (const auto at = why.find(lead); at != std::string::npos) why.erase(0, at + lead.size());
            if (const auto at = why.find(", and "); at != std::string::npos) why.erase(at);
            keptWhy_[fileName] = why;
        } else {
            refused_.Add(fileName, name, e);
        }
    }
    return true;
}

bool IdeSaver::SaveComponent(const VBProjectPtr& project, const VBComponentPtr& component) {
    const bool saved = SaveComponentFile(project, component);
    if (!refused_.Empty()) throw refused_.Files().front().error;
    return saved && kept_.empty();
}

bool IdeSaver::SaveComponentFile(const VBProjectPtr& project, const VBComponentPtr& component) {
    // Resource files and related documents are the user's own files; the IDE never writes them.
    if (component->Type() == vbext_ct_ResFile || component->Type() == vbext_ct_RelatedDocument) return true;
    std::string fileName = component->FileNames(1);
    if (fileName.empty()) {
        const FileKind kind = KindOf(component->Type());
        const std::string proposed =
            Proposed(ProposedFolder(project), component->Name() + "." + kind.extension);
        if (!AskFileName(proposed, kind.filter, kind.extension, fileName)) return false;
    }
    return Write(fileName, component->Name(), [&] { component->SaveAs(fileName); });
}

bool IdeSaver::SaveProject(const VBProjectPtr& project) {
    return SaveProjectFiles(project) && kept_.empty() && refused_.Empty();
}

bool IdeSaver::SaveProjectFiles(const VBProjectPtr& project) {
    const std::vector<VBComponentPtr> components(project->VBComponents()->begin(), project->VBComponents()->end());
    for (const auto& c : components) {
        // A program asked to end stops between two files: what is written stays, the rest is left
        // changed in memory (and kept as the way out keeps it).
        if (vb::RunEnding::Reason() != 0) return false;
        if (!c->FileNames(1).empty() && !c->IsDirty()) continue;
        // One that cannot be written is listed, and the save goes on with the others.
        if (!SaveComponentFile(project, c)) return false;
    }
    return !NamesEveryComponent(project) || WriteProjectFile(project);
}

bool IdeSaver::NamesEveryComponent(const VBProjectPtr& project) {
    // The project file names each component's file: one that has none yet cannot be named.
    for (const auto& c : *project->VBComponents()) {
        if (c->Type() == vbext_ct_ResFile || c->Type() == vbext_ct_RelatedDocument) continue;
        if (c->FileNames(1).empty()) {
            refused_.Add(project->FileName(), project->Name(),
                         vb::Error(vb::kErrInvalidCall, "The project file of " + project->Name() + " is not written: its " +
                                                            c->Name() +
                                                            " has not been saved yet, and it would name no file for it"));
            return false;
        }
    }
    return true;
}

bool IdeSaver::SaveProjectFile(const VBProjectPtr& project) {
    if (!NamesEveryComponent(project)) throw refused_.Files().back().error;
    return WriteProjectFile(project) && kept_.empty() && refused_.Empty();
}

bool IdeSaver::WriteProjectFile(const VBProjectPtr& project) {
    std::string fileName = project->FileName();
    // A component the user kept leaves the project changed, not its file.
    if (!fileName.empty() && !project->FileDirty()) return true;
    if (fileName.empty()) {
        const std::string proposed = Proposed(ProposedFolder(project), project->Name() + ".vbp");
        if (!AskFileName(proposed, "Project Files (*.vbp)|*.vbp", "vbp", fileName)) return false;
    }
    // Every component is written (or kept) by now: the project file alone is left.  Kept ones must not
    // be asked about again.
    return Write(fileName, project->Name(), [&] { project->WriteProjectFile(AbsolutePath(ToNativePath(fileName))); });
}

bool IdeSaver::SaveAll() {
    const auto projects = session_.VBE()->VBProjects();
    const std::vector<VBProjectPtr> all(projects->begin(), projects->end());
    for (const auto& p : all) {
        if (!SaveProjectFiles(p)) return false;
    }
    if (all.size() >= 2 && !SaveGroup()) return false;
    return kept_.empty() && refused_.Empty();
}

bool IdeSaver::SaveGroup() {
    const auto projects = session_.VBE()->VBProjects();
    std::string fileName = projects->GroupFileName();
    if (fileName.empty()) {
        const auto start = projects->StartProject();
        const std::string folder = start ? ProposedFolder(start) : std::string();
        if (!AskFileName(Proposed(folder, std::string(VBProjects::kNewGroupName) + ".vbg"), "Group Project Files (*.vbg)|*.vbg", "vbg", fileName)) {
            return false;
        }
    }
    return Write(fileName, "the group", [&] { projects->SaveGroupAs(fileName); });
}

}  // namespace vbide
