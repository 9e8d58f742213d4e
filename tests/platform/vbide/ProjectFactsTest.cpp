// The corpus projects as the project window shows them: name, type, start-up object, start-up
// project of a group, reference and object counts, and the components in order with their kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "IdeFilesTestSupport.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/files/ProjectFile.h"

namespace vbide {
namespace {

using namespace files_testing;

// One row of expected/projects.tsv: its nine tab-separated columns as text, in file order. The
// group column is empty for a project opened on its own.
struct ProjectRow {
    std::string group, vbp, name, type, startup, startupProject, references, objects, components;
};

// Skips the header and any empty line. A trailing CR is trimmed first, so a CRLF table still
// compares clean in its last column.
std::vector<ProjectRow> ReadProjectRows() {
    std::ifstream in(Corpus("expected/projects.tsv"), std::ios::binary);
    std::vector<ProjectRow> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        // getline gives no cell after a trailing tab, so the empty last column is added here.
        // resize then pads to nine cells: "a\tb\t" yields a, b and the added empty cell, and six
        // more empty cells follow.
        if (!line.empty() && line.back() == '\t') f.push_back("");
        f.resize(9);
        rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    }
    return rows;
}

// The .vbp key that lists a component of that type ("ResFile" for ResFile32, as the table writes it).
std::string KindWord(long type) {
    if (type == vbext_ct_ResFile) return "ResFile";
    return ProjectFile::KeyOfComponentType(type);
}

// Any word outside the four makes at() throw std::out_of_range, which fails the test for that row.
long ProjectTypeOf(const std::string& word) {
    static const std::map<std::string, long> types = {{"Exe", vbext_pt_StandardExe},
                                                      {"OleExe", vbext_pt_ActiveXExe},
                                                      {"OleDll", vbext_pt_ActiveXDll},
                                                      {"Control", vbext_pt_ActiveXControl}};
    return types.at(word);
}

class ProjectFacts : public ::testing::TestWithParam<ProjectRow> {};

TEST_P(ProjectFacts, MatchTheTable) {
    const ProjectRow& row = GetParam();
    auto vbe = VBE::Create();
    const bool inGroup = !row.group.empty();
    // A grouped row opens the whole .vbg and then picks its project by comparing normalised native
    // paths. FileName need not match the corpus path's spelling.
    vbe->VBProjects()->AddFromFile(Corpus(inGroup ? row.group : row.vbp));
    const std::string vbpPath = fs::path(Corpus(row.vbp)).lexically_normal().string();
    VBProjectPtr project;
    for (const auto& p : *vbe->VBProjects()) {
        if (ToNativePath(p->FileName()) == vbpPath) project = p;
    }
    ASSERT_TRUE(project) << row.vbp;
    // The streamed message is only evaluated when the expectation fails, so front() is reached
    // only when there are errors.
    EXPECT_TRUE(project->LoadErrors().empty()) << project->LoadErrors().front();

    EXPECT_EQ(project->Name(), row.name);
    EXPECT_EQ(project->Type(), ProjectTypeOf(row.type));
    EXPECT_EQ(project->File().Value("Startup"), row.startup);
    // stol throws on an empty or non-numeric cell, so every row must give both counts.
    EXPECT_EQ(project->File().Count("Reference"), std::stol(row.references));
    EXPECT_EQ(project->File().Count("Object"), std::stol(row.objects));
    if (inGroup) {
        // Only grouped rows check this: "1" means this project must be the group's start project,
        // and any other text means it must not be.
        EXPECT_EQ(vbe->VBProjects()->StartProject() == project, row.startupProject == "1");
    }

    std::string components;
    // Builds the kind word, a colon and the name for each component in collection order, joined by
    // ';' with none before the first. An MDI form is written with the form's word, so the table
    // cannot tell the two apart.
    for (const auto& c : *project->VBComponents()) {
        // Appended: `";" + KindWord(...)` trips a false -Wrestrict in GCC 12 at -O3.
        components.append(components.empty() ? "" : ";")
            .append(KindWord(c->Type() == vbext_ct_VBMDIForm ? vbext_ct_VBForm : c->Type()))
            .append(":")
            .append(c->Name());
    }
    EXPECT_EQ(components, row.components);
}

// Each row becomes one test named by its name column, so those names must be unique and valid
// gtest names.
INSTANTIATE_TEST_SUITE_P(Corpus, ProjectFacts, ::testing::ValuesIn(ReadProjectRows()),
                         [](const auto& info) { return info.param.name; });

TEST(ProjectFacts, ComponentTypesOfTheBillingProject) {
    auto vbe = VBE::Create();
    auto project = vbe->VBProjects()->AddFromFile(Corpus("Billing/Billing.vbp"));
    auto c = project->VBComponents();
    const std::vector<std::pair<std::string, long>> expected = {
        {"modMain", vbext_ct_StdModule},       {"frmMain", vbext_ct_VBMDIForm},   {"frmInvoice", vbext_ct_VBForm},
        {"CInvoice", vbext_ct_ClassModule},    {"ctlAmount", vbext_ct_UserControl}, {"pagAmount", vbext_ct_PropPage},
        {"docInvoice", vbext_ct_DocObject},    {"README.TXT", vbext_ct_RelatedDocument}, {"Billing.RES", vbext_ct_ResFile}};
    for (const auto& [name, type] : expected) EXPECT_EQ(c->Item(name)->Type(), type) << name;
    // A related document and a resource file have no code module: asking for one raises the
    // object-required error.
    EXPECT_EQ(vb::TryStep([&] { c->Item("README.TXT")->CodeModule(); }), vb::kErrObjectRequired);
    EXPECT_EQ(vb::TryStep([&] { c->Item("Billing.RES")->CodeModule(); }), vb::kErrObjectRequired);
    EXPECT_EQ(ToNativePath(c->Item("Billing.RES")->FileNames(1)), fs::path(Corpus("Billing/Billing.RES")).lexically_normal().string());
    EXPECT_EQ(ToNativePath(c->Item("modMain")->FileNames(1)),
              fs::path(Corpus("Billing/Modules/modMain.bas")).lexically_normal().string());
    // The raw FileNames value is checked before any native conversion: it must hold no forward
    // slash.
    EXPECT_EQ(c->Item("modMain")->FileNames(1).find('/'), std::string::npos) << "the IDE's form uses backslashes";
}

TEST(ProjectFacts, GroupOpensEveryProjectInFileOrderWithItsStartupProject) {
    auto vbe = VBE::Create();
    auto opened = vbe->VBProjects()->AddFromFile(Corpus("Group/Group.vbg"));
    auto projects = vbe->VBProjects();
    ASSERT_EQ(projects->Count(), 3);
    EXPECT_EQ(projects->Item(1)->Name(), "GrpLib");
    EXPECT_EQ(projects->Item(2)->Name(), "GrpApp");
    EXPECT_EQ(projects->Item(3)->Name(), "GrpTools");
    EXPECT_EQ(projects->StartProject()->Name(), "GrpApp");
    // Opening a .vbg returns the group's start project, here the second one listed, not the first.
    EXPECT_EQ(opened, projects->StartProject());
    // Both projects hold a Module1: names are looked up per project.
    EXPECT_NE(projects->Item("GrpApp")->VBComponents()->Item("Module1"),
              projects->Item("GrpTools")->VBComponents()->Item("Module1"));
    // Project and component lookups ignore letter case: "grptools" and "MODTEXT" still find
    // modText.
    EXPECT_EQ(projects->Item("grptools")->VBComponents()->Item("MODTEXT")->Name(), "modText");
    EXPECT_TRUE(projects->GroupLoadErrors().empty());
}

}  // namespace
}  // namespace vbide
