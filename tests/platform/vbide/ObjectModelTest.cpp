// The IDE objects above the code module: the VBE, projects and components, their collections, and
// what renaming, adding, removing and saving do to the files.
#include <gtest/gtest.h>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/files/ProjectFile.h"

namespace vbide {
namespace {

using namespace files_testing;

// A fresh VBE reports version 6.00 and has no project, no selection and no start project until one
// is added.
TEST(VBEObject, VersionActiveProjectAndSelection) {
    auto vbe = VBE::Create();
    EXPECT_EQ(vbe->Version(), "6.00");
    vbe->SetVersion("5.00");
    EXPECT_EQ(vbe->Version(), "5.00");
    EXPECT_FALSE(vbe->ActiveVBProject());
    EXPECT_FALSE(vbe->SelectedVBComponent());
    EXPECT_FALSE(vbe->VBProjects()->StartProject());

    auto first = vbe->VBProjects()->Add(vbext_pt_StandardExe);
    auto second = vbe->VBProjects()->Add(vbext_pt_ActiveXDll);
    // The first project added becomes the active one; adding a second does not change it.
    EXPECT_EQ(vbe->ActiveVBProject(), first);
    vbe->SetActiveVBProject(second);
    EXPECT_EQ(vbe->ActiveVBProject(), second);

    // Only projects of this VBE can be made active: one from another VBE raises invalid call, and
    // null raises object required.
    auto other = VBE::Create()->VBProjects()->Add(vbext_pt_StandardExe);
    EXPECT_EQ(vb::TryStep([&] { vbe->SetActiveVBProject(other); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { vbe->SetActiveVBProject(nullptr); }), vb::kErrObjectRequired);

    // Activating a component selects it and makes its project the active one.
    auto module = first->VBComponents()->Add(vbext_ct_StdModule);
    // Activating a component also switches the active project to the component's own project.
    module->Activate();
    EXPECT_EQ(vbe->SelectedVBComponent(), module);
    EXPECT_EQ(vbe->ActiveVBProject(), first);
}

// Items are 1-based and looked up by name without letter case. Item raises error 9 for anything
// missing, while Find returns null instead.
TEST(VBProjectsCollection, ItemsCountEnumerationAndLookupErrors) {
    auto vbe = IdeBuilder().project("Alpha").project("Beta", vbext_pt_ActiveXDll).project("Gamma").build();
    auto projects = vbe->VBProjects();
    ASSERT_EQ(projects->Count(), 3);
    std::string order;
    for (const auto& p : *projects) order += p->Name() + " ";
    EXPECT_EQ(order, "Alpha Beta Gamma ");
    EXPECT_EQ(projects->Item(2)->Name(), "Beta");
    EXPECT_EQ(projects->Item("bEtA")->Type(), vbext_pt_ActiveXDll);
    EXPECT_EQ(projects->Item("Beta")->Collection(), projects);
    for (long bad : {0L, 4L, -1L}) EXPECT_EQ(vb::TryStep([&] { projects->Item(bad); }), vb::kErrSubscript) << bad;
    EXPECT_EQ(vb::TryStep([&] { projects->Item("Delta"); }), vb::kErrSubscript);
    EXPECT_EQ(projects->Find("Delta"), nullptr);
    EXPECT_EQ(projects->VBE(), vbe);
}

// New projects are named Project1, Project2 and so on in the order they are added; they have no
// file name yet and start dirty. The first one added becomes the start project.
TEST(VBProjectsCollection, AddRemoveAndStartProject) {
    auto vbe = VBE::Create();
    auto projects = vbe->VBProjects();
    auto p1 = projects->Add(vbext_pt_StandardExe);
    auto p2 = projects->Add(vbext_pt_ActiveXExe);
    EXPECT_EQ(p1->Name(), "Project1");
    EXPECT_EQ(p2->Name(), "Project2");
    EXPECT_EQ(p1->FileName(), "");
    EXPECT_TRUE(p1->IsDirty());
    EXPECT_EQ(projects->StartProject(), p1);
    projects->SetStartProject(p2);
    EXPECT_EQ(projects->StartProject(), p2);
    // Add refuses a project type value it does not accept.
    EXPECT_EQ(vb::TryStep([&] { projects->Add(4); }), vb::kErrInvalidCall);

    vbe->SetActiveVBProject(p2);
    // Removing the active project and start project hands both roles to the remaining p1. The
    // removed project loses its collection, so removing it again or making it the start project
    // fails.
    projects->Remove(p2);
    EXPECT_EQ(projects->Count(), 1);
    EXPECT_EQ(projects->StartProject(), p1);
    EXPECT_EQ(vbe->ActiveVBProject(), p1);
    EXPECT_FALSE(p2->Collection());
    EXPECT_EQ(vb::TryStep([&] { projects->Remove(p2); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { projects->SetStartProject(p2); }), vb::kErrInvalidCall);
    // With no project left, neither an active nor a start project remains.
    projects->Remove(p1);
    EXPECT_FALSE(vbe->ActiveVBProject());
    EXPECT_FALSE(projects->StartProject());
}

// Renaming and retyping rewrite only the Type and Name lines of the top section; the Name key
// under [Other] stays untouched. Type 3 is written as Control, following the table in the next
// test.
TEST(VBProjectObject, NameAndTypeGoToTheProjectFile) {
    ScratchFolder dir;
    Spit(dir.Dir() / "P.vbp", "Type=Exe\r\nStartup=\"Sub Main\"\r\nName=\"Old\"\r\nHelpFile=\"\"\r\n\r\n[Other]\r\nName=x\r\n");
    auto vbe = VBE::Create();
    auto p = vbe->VBProjects()->AddFromFile(dir / "P.vbp");
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ(p->Name(), "Old");
    p->SetName("NewName");
    p->SetType(vbext_pt_ActiveXControl);
    EXPECT_TRUE(p->IsDirty());
    // Names must be identifiers: one with a space, or an empty one, is refused.
    EXPECT_EQ(vb::TryStep([&] { p->SetName("two words"); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { p->SetName(""); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { p->SetType(7); }), vb::kErrInvalidCall);
    p->SaveAs(p->FileName());
    EXPECT_EQ(Slurp(dir.Dir() / "P.vbp"),
              "Type=Control\r\nStartup=\"Sub Main\"\r\nName=\"NewName\"\r\nHelpFile=\"\"\r\n\r\n[Other]\r\nName=x\r\n");
    EXPECT_FALSE(p->IsDirty());
    EXPECT_EQ(vbe->VBProjects()->Item("newname"), p);
}

// Maps each Type word to its number; a project built with typeNotYetAvailable raises invalid call
// from Type() until SetTypeAvailable(true), though its Name still works.
TEST(VBProjectObject, TypeWordsAndTypeNotYetAvailable) {
    const std::pair<const char*, long> words[] = {{"Exe", 0}, {"OleExe", 1}, {"OleDll", 2}, {"Control", 3}};
    for (const auto& [word, type] : words) {
        ScratchFolder dir;
        Spit(dir.Dir() / "P.vbp", std::string("Type=") + word + "\r\n");
        EXPECT_EQ(VBE::Create()->VBProjects()->AddFromFile(dir / "P.vbp")->Type(), type) << word;
    }
    auto vbe = IdeBuilder().project("Loading").typeNotYetAvailable().build();
    auto p = vbe->VBProjects()->Item(1);
    EXPECT_EQ(vb::TryStep([&] { p->Type(); }), vb::kErrInvalidCall);
    EXPECT_EQ(p->Name(), "Loading");
    p->SetTypeAvailable(true);
    EXPECT_EQ(p->Type(), vbext_pt_StandardExe);
}

// Each added component takes its type's base name plus the next free number. Module1 already
// exists, so the first module is Module2, and the second form is Form2. The eight adds plus
// Module1 give a count of 9.
TEST(VBComponentsCollection, AddNamesComponentsAsTheIdeDoes) {
    auto vbe = IdeBuilder().project("P").module("Module1").build();
    auto components = vbe->ActiveVBProject()->VBComponents();
    const std::pair<long, const char*> adds[] = {
        {vbext_ct_StdModule, "Module2"},       {vbext_ct_ClassModule, "Class1"}, {vbext_ct_VBForm, "Form1"},
        {vbext_ct_VBMDIForm, "MDIForm1"},      {vbext_ct_PropPage, "PropertyPage1"},
        {vbext_ct_UserControl, "UserControl1"}, {vbext_ct_DocObject, "UserDocument1"}, {vbext_ct_VBForm, "Form2"}};
    for (const auto& [type, name] : adds) {
        auto c = components->Add(type);
        EXPECT_EQ(c->Name(), name);
        EXPECT_EQ(c->Type(), type);
        EXPECT_EQ(c->FileNames(1), "");
        EXPECT_TRUE(c->IsDirty());
        EXPECT_EQ(c->Collection(), components);
        EXPECT_EQ(c->CodeModule()->CountOfLines(), 0) << name;
        EXPECT_EQ(c->HasDesigner(), type != vbext_ct_StdModule && type != vbext_ct_ClassModule) << name;
    }
    EXPECT_EQ(components->Count(), 9);
    EXPECT_EQ(components->Parent(), vbe->ActiveVBProject());
    // Resource files, related documents, MSForms and out-of-range values cannot be added.
    for (long bad : {vbext_ct_ResFile, vbext_ct_RelatedDocument, vbext_ct_MSForm, 0L, 12L}) {
        EXPECT_EQ(vb::TryStep([&] { components->Add(bad); }), vb::kErrInvalidCall) << bad;
    }
    // A second MDI form is refused, since one was added above.
    EXPECT_EQ(vb::TryStep([&] { components->Add(vbext_ct_VBMDIForm); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { components->Item(10); }), vb::kErrSubscript);
    EXPECT_EQ(vb::TryStep([&] { components->Item("Module3"); }), vb::kErrSubscript);
}

// Renaming a component changes the name in its project line but keeps its file name. A new class
// is saved beside the project as Class1.cls with its VB_Name line in front of the code.
TEST(VBComponentsCollection, AddedRenamedAndRemovedComponentsReachTheProjectFile) {
    ScratchFolder dir;
    CopyTree(Corpus("Empty"), dir.Dir());
    auto vbe = VBE::Create();
    auto p = vbe->VBProjects()->AddFromFile(dir / "OneEmptyModule.vbp");
    const std::string before = Slurp(dir.Dir() / "OneEmptyModule.vbp");

    auto added = p->VBComponents()->Add(vbext_ct_ClassModule);
    added->CodeModule()->AddFromString("Public Value As Long");
    auto existing = p->VBComponents()->Item("modEmpty");
    existing->SetName("modRenamed");
    EXPECT_EQ(p->VBComponents()->Item("MODRENAMED"), existing);
    // A name already taken, even in another case, is refused, and so is one starting with a digit.
    EXPECT_EQ(vb::TryStep([&] { added->SetName("modRenamed"); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { added->SetName("1st"); }), vb::kErrInvalidCall);
    p->SaveAs(p->FileName());

    const std::string after = Slurp(dir.Dir() / "OneEmptyModule.vbp");
    EXPECT_NE(after.find("Module=modRenamed; modEmpty.bas\r\nClass=Class1; Class1.cls\r\n"), std::string::npos) << after;
    EXPECT_EQ(Slurp(dir.Dir() / "modEmpty.bas"), "Attribute VB_Name = \"modRenamed\"\r\n");
    const std::string cls = Slurp(dir.Dir() / "Class1.cls");
    EXPECT_NE(cls.find("Attribute VB_Name = \"Class1\"\r\n"), std::string::npos);
    EXPECT_NE(cls.find("\r\nPublic Value As Long"), std::string::npos);
    EXPECT_EQ(ToNativePath(added->FileNames(1)), (dir.Dir() / "Class1.cls").string());

    added->Activate();
    EXPECT_EQ(vbe->SelectedVBComponent(), added);
    // Removing a component clears the selection of it and its collection. Restoring the old name
    // and saving must reproduce the original project file, so removing a component drops its Class
    // line, even though its file stays on disk.
    p->VBComponents()->Remove(added);
    EXPECT_FALSE(added->Collection());
    EXPECT_FALSE(vbe->SelectedVBComponent()) << "a removed component is no longer selected";
    EXPECT_EQ(vb::TryStep([&] { added->Activate(); }), vb::kErrInvalidCall);
    EXPECT_EQ(vb::TryStep([&] { p->VBComponents()->Remove(added); }), vb::kErrInvalidCall);
    existing->SetName("modEmpty");
    p->SaveAs(p->FileName());
    EXPECT_EQ(Slurp(dir.Dir() / "OneEmptyModule.vbp"), before);
    EXPECT_TRUE(fs::exists(dir.Dir() / "Class1.cls")) << "removing a component leaves its file";
}

// Renaming a form rewrites both its root Begin line and its VB_Name attribute and nothing else.
// The replace lengths are those of the old text: "Begin VB.Form frmBlank " has 23 characters, and
// VB_Name = "frmBlank" has 20.
TEST(VBComponentObject, RenamingADesignerRenamesItsRootAndKeepsTheRest) {
    ScratchFolder dir;
    CopyTree(Corpus("Edge"), dir.Dir());
    auto p = VBE::Create()->VBProjects()->AddFromFile(dir / "Edge.vbp");
    auto form = p->VBComponents()->Item("frmBlank");
    const std::string before = Slurp(dir.Dir() / "frmBlank.frm");
    form->SetName("frmEmpty");
    EXPECT_TRUE(form->IsDirty());
    form->SaveAs(form->FileNames(1));
    std::string expected = before;
    expected.replace(expected.find("Begin VB.Form frmBlank "), 23, "Begin VB.Form frmEmpty ");
    expected.replace(expected.find("VB_Name = \"frmBlank\""), 20, "VB_Name = \"frmEmpty\"");
    EXPECT_EQ(Slurp(dir.Dir() / "frmBlank.frm"), expected);
    EXPECT_FALSE(form->IsDirty());

    // The start-up form and the icon form follow their component's new name; the form keeps its file.
    const std::string vbpBefore = Slurp(dir.Dir() / "Edge.vbp");
    // Renaming the start-up form updates the Startup and IconForm values in the project at once.
    // The lengths are 17 for Startup="frmEdge" and 18 for IconForm="frmEdge", and the form's file
    // name stays the same.
    p->VBComponents()->Item("frmEdge")->SetName("frmMain");
    EXPECT_EQ(p->File().Value("Startup"), "frmMain");
    p->SaveAs(p->FileName());
    std::string vbpExpected = vbpBefore;
    vbpExpected.replace(vbpExpected.find("Startup=\"frmEdge\""), 17, "Startup=\"frmMain\"");
    vbpExpected.replace(vbpExpected.find("IconForm=\"frmEdge\""), 18, "IconForm=\"frmMain\"");
    EXPECT_EQ(Slurp(dir.Dir() / "Edge.vbp"), vbpExpected);
    // This form has one file, so only index 1 is valid.
    EXPECT_EQ(vb::TryStep([&] { form->FileNames(2); }), vb::kErrSubscript);
    EXPECT_EQ(vb::TryStep([&] { form->FileNames(0); }), vb::kErrSubscript);
}

// Saving a form under a new name writes the .frx companion under the matching name and rewrites
// every reference to it, such as the offsets 0000 and 0146. The source folder stays as the corpus
// had it, and the project turns dirty because a component path changed.
TEST(VBComponentObject, SaveAsUnderANewNameTakesTheBinaryCompanionAlong) {
    ScratchFolder dir;
    CopyTree(Corpus("Billing"), dir.Dir() / "in");
    fs::create_directories(dir.Dir() / "out");
    auto p = VBE::Create()->VBProjects()->AddFromFile(dir / "in/Billing.vbp");
    auto about = p->VBComponents()->Item("frmAbout");
    about->SaveAs(dir / "out/frmInfo.frm");
    const std::string text = Slurp(dir.Dir() / "out/frmInfo.frm");
    EXPECT_EQ(text.find("frmAbout.frx"), std::string::npos);
    EXPECT_NE(text.find("\"frmInfo.frx\":0000"), std::string::npos);
    EXPECT_NE(text.find("\"frmInfo.frx\":0146"), std::string::npos);
    EXPECT_TRUE(Slurp(dir.Dir() / "out/frmInfo.frx") == Slurp(dir.Dir() / "in/Forms/frmAbout.frx"));
    EXPECT_TRUE(Slurp(dir.Dir() / "in/Forms/frmAbout.frm") == Slurp(Corpus("Billing/Forms/frmAbout.frm")));
    EXPECT_EQ(ToNativePath(about->FileNames(1)), (dir.Dir() / "out/frmInfo.frm").string());
    EXPECT_TRUE(p->IsDirty()) << "the project file must learn the new path";

    // Resource files and related documents are copied, never rewritten.
    auto res = p->VBComponents()->Item("Billing.RES");
    res->SaveAs(dir / "out/Billing.RES");
    EXPECT_TRUE(Slurp(dir.Dir() / "out/Billing.RES") == Slurp(Corpus("Billing/Billing.RES")));

    // Paths in the project file are written relative to the project's folder, here ..\out.
    p->SaveAs(dir / "in/Billing.vbp");
    const std::string vbp = Slurp(dir.Dir() / "in/Billing.vbp");
    EXPECT_NE(vbp.find("\r\nForm=..\\out\\frmInfo.frm\r\n"), std::string::npos);
    EXPECT_NE(vbp.find("\r\nResFile32=\"..\\out\\Billing.RES\"\r\n"), std::string::npos);
}

// Saving into a folder that does not exist raises path not found for both a component and a
// project. It creates no folder and leaves the project dirty.
TEST(VBComponentObject, SavingIntoAMissingFolderFailsAndWritesNothing) {
    ScratchFolder dir;
    auto vbe = IdeBuilder().project("P").module("modA", "Sub A()\r\nEnd Sub\r\n").build();
    auto p = vbe->ActiveVBProject();
    EXPECT_EQ(vb::TryStep([&] { p->VBComponents()->Item(1)->SaveAs(dir / "nope/modA.bas"); }), vb::kErrPathNotFound);
    EXPECT_EQ(vb::TryStep([&] { p->SaveAs(dir / "nope/P.vbp"); }), vb::kErrPathNotFound);
    EXPECT_FALSE(fs::exists(dir.Dir() / "nope"));
    EXPECT_TRUE(p->IsDirty());

    // A never saved project saves its never saved components beside it.
    p->SaveAs(dir / "P.vbp");
    // The saved module gains its VB_Name line in front of the code. Once reloaded, that line does
    // not count, so the module again has 2 code lines.
    EXPECT_EQ(Slurp(dir.Dir() / "modA.bas"), "Attribute VB_Name = \"modA\"\r\nSub A()\r\nEnd Sub\r\n");
    const std::string vbp = Slurp(dir.Dir() / "P.vbp");
    EXPECT_NE(vbp.find("\r\nModule=modA; modA.bas\r\n"), std::string::npos) << vbp;
    EXPECT_NE(vbp.find("Name=\"P\"\r\n"), std::string::npos) << vbp;
    EXPECT_FALSE(p->IsDirty());
    auto again = VBE::Create()->VBProjects()->AddFromFile(dir / "P.vbp");
    EXPECT_EQ(again->Name(), "P");
    EXPECT_EQ(again->VBComponents()->Item("modA")->CodeModule()->CountOfLines(), 2);
}

// The builder applies selected() to the component just added and startup() to the project being
// built, so Two is both active and the start project.
TEST(IdeBuilderObject, RelatedDocumentsSelectionAndStartup) {
    auto vbe = IdeBuilder()
                   .project("One")
                   .module("modA")
                   .project("Two")
                   .classModule("CThing", "Option Explicit\r\n")
                   .selected()
                   .relatedDocument("docs/README.TXT")
                   .resourceFile("Two.RES")
                   .startup()
                   .build();
    EXPECT_EQ(vbe->ActiveVBProject()->Name(), "Two");
    EXPECT_EQ(vbe->SelectedVBComponent()->Name(), "CThing");
    EXPECT_EQ(vbe->VBProjects()->StartProject()->Name(), "Two");
    auto two = vbe->VBProjects()->Item("Two")->VBComponents();
    // A related document is named after the last part of its path and has no code module, so
    // CodeModule raises object required; it also cannot be renamed.
    EXPECT_EQ(two->Item("README.TXT")->Type(), vbext_ct_RelatedDocument);
    EXPECT_EQ(two->Item("Two.RES")->Type(), vbext_ct_ResFile);
    EXPECT_NE(two->Item("README.TXT")->FileNames(1).find("docs\\README.TXT"), std::string::npos);
    EXPECT_EQ(vb::TryStep([&] { two->Item("README.TXT")->CodeModule(); }), vb::kErrObjectRequired);
    EXPECT_EQ(vb::TryStep([&] { two->Item("README.TXT")->SetName("X"); }), vb::kErrInvalidCall);
    EXPECT_EQ(two->Item("CThing")->CodeModule()->CountOfLines(), 1);
    // A builder can set the version and add an MDI form.
    auto vbe5 = IdeBuilder().version("5.00").project("Old").mdiForm("mdiMain").build();
    EXPECT_EQ(vbe5->Version(), "5.00");
    EXPECT_EQ(vbe5->ActiveVBProject()->VBComponents()->Item(1)->Type(), vbext_ct_VBMDIForm);
}

}  // namespace
}  // namespace vbide
