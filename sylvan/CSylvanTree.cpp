// The explorer's node model: building project, folder, component and member nodes from the IDE.
#include "sylvan/CSylvan.h"

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "globals/CUtility.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "sylvan/CtlSylvan.h"
#include "sylvan/NodeImages.h"

namespace sylvan {

namespace {

using vb::Need;

// Maps a project type to the image key its node is drawn with; any other type gets nullptr, and
// AddProject then adds the node with image index 0.
const char* ProjectImage(long type) {
    switch (type) {
        case vbide::vbext_pt_StandardExe: return "ProjStandardExe";
        case vbide::vbext_pt_ActiveXExe: return "ProjActiveXExe";
        case vbide::vbext_pt_ActiveXDll: return "ProjActiveXDll";
        case vbide::vbext_pt_ActiveXControl: return "ProjActiveXControl";
        default: return nullptr;
    }
}

// The word a designer's own events begin with ("Form_Load").
const char* ObjectWord(long componentType) {
    // MemberKindWord compares this word with the text before a method's underscore; types with no
    // designer-style events return nullptr, so that comparison never matches for them.
    switch (componentType) {
        case vbide::vbext_ct_ClassModule: return "Class";
        case vbide::vbext_ct_VBForm: return "Form";
        case vbide::vbext_ct_VBMDIForm: return "MDIForm";
        case vbide::vbext_ct_PropPage: return "PropertyPage";
        case vbide::vbext_ct_UserControl: return "UserControl";
        case vbide::vbext_ct_DocObject: return "UserDocument";
        default: return nullptr;
    }
}

// The scope word is appended to the kind word to name the member's picture, e.g. "MembMethod" +
// "Public" gives "MembMethodPublic"; an unknown scope adds nothing, so the name is the bare kind.
const char* ScopeWord(long scope) {
    switch (scope) {
        case vbide::vbext_Private: return "Private";
        case vbide::vbext_Public: return "Public";
        case vbide::vbext_Friend: return "Friend";
        default: return "";
    }
}

// Related documents and resource files are shown by their file path under the folder, not as code
// components with member nodes.
bool IsDocument(long componentType) {
    return componentType == vbide::vbext_ct_RelatedDocument || componentType == vbide::vbext_ct_ResFile;
}

}  // namespace

// MDI forms are looked up as forms, so both land in one folder caption; the folder index is the
// type minus one, so the form type's index is vbext_ct_VBForm - 1.
std::string CSylvan::FolderCaption(long componentType) const {
    const long t = componentType == vbide::vbext_ct_VBMDIForm ? vbide::vbext_ct_VBForm : componentType;
    return Need(oG_).ComponentFolderName(static_cast<int>(t - 1));
}

// A failed lookup is swallowed by ResumeNext and leaves the answer false.
bool CSylvan::NodeExists(const std::string& NodeKey) {
    bool exists = false;
    vb::ResumeNext([&] { exists = Tree().Nodes().Exists(NodeKey); });
    return exists;
}

// The depth is one more than the separators in the node's full path: "Proj/Forms/Form1" with "/"
// holds two, so level 3. Members and the variables group sit at level 4, grouped members at 5. A
// null node gives 0; an empty separator gives 1; "/" is used if the separator cannot be read.
short CSylvan::GetLevel(const std::shared_ptr<forms::Node>& nodX) {
    if (!nodX) return 0;
    std::string sep = "/";
    vb::ResumeNext([&] { sep = Need(oG_).PathSeparator(); });
    if (sep.empty()) return 1;
    const std::string path = nodX->FullPath();
    short level = 1;
    for (std::size_t at = path.find(sep); at != std::string::npos; at = path.find(sep, at + sep.size())) ++level;
    return level;
}

// Keys leave folders out, so the first two segments name project and component: "Proj/Form1/Load"
// gives "Proj/Form1". A key with one separator is returned whole, and one with none gives "".
std::string CSylvan::GetFullComponent(const std::shared_ptr<forms::Node>& nodX) {
    if (!nodX) return "";
    std::string sep = "/";
    vb::ResumeNext([&] { sep = Need(oG_).PathSeparator(); });
    const std::string& key = nodX->Key();
    const auto i = key.find(sep);
    if (sep.empty() || i == std::string::npos) return "";
    const auto j = key.find(sep, i + sep.size());
    return j == std::string::npos ? key : key.substr(0, j);
}

// Type stays -1 when reading it fails, which marks a project the IDE has not finished loading.
// Once it succeeds, the pending name is cleared. The project's key is its name, so an existing
// node stops a second add.
void CSylvan::AddProject(const vbide::VBProjectPtr& vbpX) {
    long type = -1;
    vb::ResumeNext([&] { type = Need(vbpX).Type(); });
    if (type == -1) {
        // The IDE is still loading it: the poller adds it once its type can be read.
        vb::ResumeNext([&] { Need(oG_).SetPendingProject(vbpX->Name()); });
        return;
    }
    vb::ResumeNext([&] { Need(oG_).SetPendingProject(""); });
    auto& tree = Tree();
    auto& nodes = tree.Nodes();
    const std::string name = vbpX->Name();
    // A copy beside a project of its name (in whatever letter case) has no node of its own.
    if (!globals::ProjectResolver::IsShown(Need(oG_), vbpX) || nodes.Exists(name)) return;
    bool version6 = false;
    // Only the first character of the IDE's version string is read, so "6.0" gives 6.
    vb::ResumeNext([&] { version6 = vb::Val(Need(Need(oG_).VBInstance()).Version().substr(0, 1)) >= 6; });
    if (version6) AddToStartupCombo(name);

    forms::NodePtr node;
    vb::ResumeNext([&] {
        const char* image = ProjectImage(type);
        // A type with no picture of its own still gets a node, with image index 0.
        node = image ? nodes.Add({}, -1, name, name, image) : nodes.Add({}, -1, name, name, 0L);
        node->Sorted(true);
    });
    // The placeholder child gives the node an expander without reading any components; ScanProject
    // removes it and fills the node when asked.
    if (node && vbpX->VBComponents()->Count() > 0) {
        vb::ResumeNext([&] { nodes.Add(node, forms::tvwChild, node->Text() + Sep() + kPlaceholderKey, kPlaceholderText); });
    }
    // The active project's node is selected only when that project is the shown one, since its
    // name would otherwise select another project's node.
    vb::ResumeNext([&] {
        auto& vbe = Need(Need(oG_).VBInstance());
        const auto active = vbe.ActiveVBProject();
        // A copy beside a project of its name has no node: the original's is none of its own.
        if (vbe.VBProjects()->Count() > 0 && globals::ProjectResolver::IsShown(*oG_, active))
            tree.SelectedItem(nodes.Item(active->Name()));
    });
}

// The project placeholder is the flag that the node is still unfilled; removing it before the loop
// means a second call finds nothing and returns. Colours are applied last, once all component
// nodes exist.
void CSylvan::ScanProject(const vbide::VBProjectPtr& vbpX) {
    auto& nodes = Tree().Nodes();
    if (!globals::ProjectResolver::IsShown(Need(oG_), vbpX)) return;  // a copy beside a same-named project has no node
    const std::string placeholder = Need(vbpX).Name() + Sep() + kPlaceholderKey;
    if (!nodes.Exists(placeholder)) return;  // filled already, or nothing to fill
    nodes.Remove(placeholder);

    std::vector<vbide::VBComponentPtr> components(vbpX->VBComponents()->begin(), vbpX->VBComponents()->end());
    const long n = static_cast<long>(components.size());
    if (n > 0) {
        StatusText("Scanning...");
        ProgressStart(n);
    }
    const auto control = Control();
    for (const auto& component : components) {
        AddComponentNode(component, vbpX);
        if (n > 0) ProgressStep(*control);
    }
    if (n > 0) {
        ProgressEnd();
        StatusText("Ready");
    }
    ApplyColors(vbpX->Name());
}

// The folder node is made when the first component of its caption arrives, under the node keyed by
// the project name. Component keys are project + sep + name, with no folder part. Documents are
// keyed by their full path but shown by their file name.
void CSylvan::AddComponentNode(const vbide::VBComponentPtr& vbcX, const vbide::VBProjectPtr& vbpX) {
    auto& tree = Tree();
    auto& nodes = tree.Nodes();
    const std::string sep = Sep();
    const std::string project = vbpX->Name();

    std::string caption;
    vb::ResumeNext([&] { caption = FolderCaption(vbcX->Type()); });
    const std::string folderKey = project + sep + FolderKeyPart(caption);
    forms::NodePtr folder = nodes.TryItem(folderKey);
    if (!folder) {
        vb::ResumeNext([&] {
            folder = nodes.Add(project, forms::tvwChild, folderKey, caption, "Collapsed");
            folder->ExpandedImage(tree.ResolveImage("Expanded"));
            folder->Sorted(true);
        });
        // If the folder could not be added, nothing can be placed under it.
        if (!folder) return;
    }

    if (!IsDocument(vbcX->Type())) {
        forms::NodePtr node;
        vb::ResumeNext([&] {
            node = nodes.Add(folder, forms::tvwChild, project + sep + vbcX->Name(), vbcX->Name(),
                             Need(oG_).ComponentImageKey(static_cast<int>(vbcX->Type() - 1)));
            node->Sorted(true);
        });
        if (!node) return;
        vb::ResumeNext([&] {
            // The member placeholder key is built from the owning project's name and the node
            // text, matching the key ScanComponent rebuilds from owner and component name.
            if (vbcX->CodeModule()->Members()->Count() >= 1) {
                nodes.Add(node, forms::tvwChild,
                          Need(vbcX->Collection()).Parent()->Name() + sep + node->Text() + sep + kPlaceholderKey,
                          kPlaceholderText);
                node->Expanded(false);
            }
        });
    } else {
        vb::ResumeNext([&] {
            const std::string path = vbcX->FileNames(1);
            nodes.Add(folder, forms::tvwChild, project + sep + path, globals::CUtility::GetFileName(path),
                      GetRelatedDocumentImage(path));
        });
    }
}

// Lazily fills one component's members the first time its placeholder is found. A copy of a
// same-named project is skipped. One group pointer lasts the whole loop, so consecutive variables
// and constants reuse the group node found or made for the first of them.
void CSylvan::ScanComponent(const vbide::VBComponentPtr& vbcX) {
    const auto control = Control();
    if (!control) throw vb::Error(vb::kErrObjectRequired);
    auto& nodes = control->TreeView()->Nodes();
    const std::string sep = Sep();
    const auto owner = Need(Need(vbcX).Collection()).Parent();
    if (!globals::ProjectResolver::IsShown(Need(oG_), owner)) return;
    const std::string project = owner->Name();
    const std::string componentKey = project + sep + vbcX->Name();
    const std::string placeholder = componentKey + sep + kPlaceholderKey;
    if (!nodes.Exists(placeholder)) return;
    nodes.Remove(placeholder);

    const auto members = vbcX->CodeModule()->Members();
    const long n = members->Count();
    if (n > 0) {
        StatusText("Scanning...");
        ProgressStart(n);
    }
    const auto componentNode = nodes.TryItem(componentKey);
    forms::NodePtr group;
    for (const auto& member : *members) {
        // Without the component node, members are still counted off on the progress bar, but no
        // nodes are added.
        if (componentNode) AddMemberNodeUnder(*member, vbcX, componentNode, *control, &group);
        if (n > 0) ProgressStep(*control);
    }
    if (n > 0) {
        ProgressEnd();
        StatusText("Ready");
    }
    ApplyColors(project);
}

// Returns the stem of the member's picture name. Events, properties, variables and constants map
// directly. A method is an event if the underscore flag is set, if a designer control of its
// prefix name (case ignored, non-empty class) exists, or if the prefix is the designer's object
// word. Example: "cmdOK_Click" on a form with control cmdOK gives "MembEvent"; "Helper_Run" in a
// module without a designer gives "MembMethod".
std::string CSylvan::MemberKindWord(const vbide::Member& member, const vbide::VBComponentPtr& vbcX,
                                    bool underscore) const {
    switch (member.Type()) {
        case vbide::vbext_mt_Event: return "MembEvent";
        case vbide::vbext_mt_Property: return "MembProperty";
        case vbide::vbext_mt_Variable: return "MembVariable";
        case vbide::vbext_mt_Const: return "MembConstant";
        case vbide::vbext_mt_Method: break;
        default: return "";
    }
    const std::string prefix = globals::CUtility::GetTextBefore(member.Name(), "_");
    if (prefix.empty()) {
        // If the start line cannot be read, -1 remains and the method is classed "MembMethod".
        long start = -1;
        long declarations = 0;
        vb::ResumeNext([&] {
            const auto code = vbcX->CodeModule();
            start = code->ProcStartLine(member.Name(), 0);
            declarations = code->CountOfDeclarationLines();
        });
        // A declared library routine lives in the declarations, also on their last line.
        return start > 0 && start <= declarations ? "MembAPI" : "MembMethod";
    }
    if (underscore) return "MembEvent";
    if (!vbcX->HasDesigner()) return "MembMethod";
    const auto controls = vbcX->Designer()->VBControls();
    for (const auto& c : *controls) {
        if (vb::StrComp(c->Name(), prefix, vb::CompareMethod::Text) == 0 && !c->ClassName().empty()) return "MembEvent";
    }
    const char* word = ObjectWord(vbcX->Type());
    return word && prefix == word ? "MembEvent" : "MembMethod";
}

// Adds a single member with no group cache, so each variable or constant looks its group up by
// key; it is used where members arrive one at a time.
void CSylvan::AddMemberNode(const vbide::MemberPtr& member, const vbide::VBComponentPtr& vbcX) {
    const auto control = Control();
    if (!control) throw vb::Error(vb::kErrObjectRequired);
    const std::string componentKey = Need(vbcX->Collection()).Parent()->Name() + Sep() + vbcX->Name();
    if (const auto componentNode = control->TreeView()->Nodes().TryItem(componentKey)) {
        AddMemberNodeUnder(*member, vbcX, componentNode, *control);
    }
}

// Keys are built from node texts, not the IDE: the component's parent is its folder and the
// folder's parent is the project node. A member whose kind or picture name is unknown gets no
// node.
void CSylvan::AddMemberNodeUnder(const vbide::Member& member, const vbide::VBComponentPtr& vbcX,
                                 const std::shared_ptr<forms::Node>& componentNode, CtlSylvan& control,
                                 std::shared_ptr<forms::Node>* group) {
    auto& tree = *control.TreeView();
    auto& nodes = tree.Nodes();
    const std::string& sep = tree.PathSeparator();

    const std::string kind = MemberKindWord(member, vbcX, control.fUnderscore());
    if (kind.empty()) return;
    // A kind or scope with no picture in the list gets no node.
    const long image = NodeImageIndex(kind + ScopeWord(member.Scope()));
    if (image == 0) return;

    forms::NodePtr parent = componentNode;
    if (member.Type() == vbide::vbext_mt_Variable || member.Type() == vbide::vbext_mt_Const) {
        const std::string groupKey = componentNode->Key() + sep + kVarsAndConsts;
        // The group the last member went into, while it is still the tree's node of that key: a
        // lookup in a large tree's index is a trip to main memory, once per variable.
        if (group && *group && (*group)->Tree() == &tree && (*group)->Key() == groupKey) {
            parent = *group;
        } else {
            parent = nodes.TryItem(groupKey);
        }
        if (!parent) {
            vb::ResumeNext([&] {
                parent = nodes.Add(componentNode, forms::tvwChild, groupKey, kVarsAndConsts, NodeImageIndex("Collapsed"));
                parent->ExpandedImage(NodeImageIndex("Expanded"));
                parent->Sorted(true);
            });
            if (!parent) return;
        }
        // The group found or made here becomes the cache for the next variable or constant of this
        // component.
        if (group) *group = parent;
    }
    // Keys of variables and constants leave the group out: every member key is project/component/member.
    const auto projectNode = Need(componentNode->Parent()).Parent();
    const std::string& project = Need(projectNode).Text();
    // Made to its length at once and handed over whole: the tree keeps this very string as the key.
    std::string key;
    key.reserve(project.size() + componentNode->Text().size() + member.Name().size() + 2 * sep.size());
    key.append(project).append(sep).append(componentNode->Text()).append(sep).append(member.Name());
    vb::ResumeNext([&] { nodes.Add(parent, forms::tvwChild, std::move(key), member.Name(), image); });
}

}  // namespace sylvan
