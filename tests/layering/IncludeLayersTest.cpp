// The repository keeps its layers: every product file includes only folders its row allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/IncludeRules.h"
#include "tests/support/BuildPaths.h"

namespace test_support {
namespace {

// The six layers every component row may include: each platform library through "platform", then
// the five shared folders below the components.
const std::vector<std::string> kBelowComponents = {"platform", "codedb", "globals", "contracts", "holdings", "shared"};

// Takes names by value and appends to that copy, so kBelowComponents itself stays unchanged when
// main/ and host/ extend it.
std::vector<std::string> With(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Lowest first.  A folder includes itself and the names in its list; "platform" is every platform/
// library.  Components reach one another only through contracts/; main/ creates them and host/
// registers them, so those two see them all.
std::vector<IncludeRow> LayerTable() {
    // Each list entry is a folder prefix. For example, sylvan including "contracts/CScrivener.h"
    // resolves to the contracts row, which kBelowComponents lists, so it passes. Including
    // "scrivener/Scrivener.h" resolves to scrivener, which sylvan's list lacks, so it fails. Order
    // does not matter to the checks, because IncludeRules picks the row with the longest matching
    // folder.
    return {
        {"platform/vb", {}},
        {"platform/fso", {"platform/vb"}},
        {"platform/registry", {"platform/vb", "platform/fso"}},
        {"platform/profile", {"platform/vb", "platform/fso"}},
        {"platform/dao", {"platform/vb", "platform/fso"}},
        {"platform/win", {"platform/vb", "platform/fso"}},
        {"platform/forms", {"platform/vb", "platform/fso", "platform/dao", "platform/win"}},
        {"platform/office", {"platform/vb", "platform/fso", "platform/dao", "platform/win", "platform/forms"}},
        {"platform/msghook", {"platform/vb", "platform/fso", "platform/win"}},
        {"platform/vbide",
         {"platform/vb", "platform/fso", "platform/dao", "platform/win", "platform/forms", "platform/office"}},
        {"platform/console",
         {"platform/vb", "platform/fso", "platform/dao", "platform/win", "platform/forms", "platform/office"}},
        {"codedb", {"platform"}},
        {"globals", {"platform", "codedb"}},
        {"contracts", {"platform", "codedb", "globals"}},
        {"holdings", {"platform", "codedb", "globals", "contracts"}},
        {"shared", {"platform", "codedb", "globals", "contracts", "holdings"}},
        {"sylvan", kBelowComponents},
        {"scrivener", kBelowComponents},
        {"workbench", kBelowComponents},
        {"agenda", kBelowComponents},
        {"larder", kBelowComponents},
        {"lexicon", kBelowComponents},
        {"carryover", {"platform", "codedb"}},  // a program of its own, beside the suite
        {"main", With(kBelowComponents, {"sylvan", "scrivener", "workbench", "agenda", "larder", "lexicon"})},
        {"host", With(kBelowComponents, {"sylvan", "scrivener", "workbench", "agenda", "larder", "lexicon", "main"})},
    };
}

// Top folders that hold no product code: they may include anything, and nothing includes them.
bool IsOutsideTheProduct(const std::string& top) {
    // Only exact top-folder names are matched here; a nested "tests" folder inside a product
    // folder is still scanned.
    static const std::vector<std::string> kOutside = {"tests", "bench", "fuzz", "tools", "docs", "examples", "cmake"};
    for (const auto& name : kOutside) {
        if (top == name) return true;
    }
    // The prefix test (rfind at 0) also skips "build", "build-debug" and similar. Empty names and
    // dot folders such as hidden tool folders are skipped too.
    return top.empty() || top[0] == '.' || top.rfind("build", 0) == 0;
}

// Only these three extensions are checked; any other file in a product folder is ignored.
bool IsSource(const std::filesystem::path& file) {
    const auto ext = file.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

// Binary mode keeps "\r\n" endings intact. Check splits only on '\n' and stops each include name
// at its closing quote, so a trailing '\r' does no harm.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the faults one per line so a failing EXPECT prints each of them on its own line.
std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& fault : faults) out += fault + "\n";
    return out;
}

// Every product source, as its path from the repository root.
std::vector<std::filesystem::path> ProductFiles() {
    const std::filesystem::path root = test_support::SourceDir();
    const std::filesystem::path binary = test_support::BinaryDir();
    std::vector<std::filesystem::path> files;
    for (const auto& top : std::filesystem::directory_iterator(root)) {
        if (!top.is_directory() || IsOutsideTheProduct(top.path().filename().string())) continue;
        // The build tree may sit inside the source root under a name the filter above does not
        // catch. Comparing it with the binary directory keeps generated sources out.
        if (std::filesystem::equivalent(top.path(), binary)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top.path())) {
            // Paths are made relative to the root so they start with a row folder such as
            // "platform/vb/...", which is the form RowOf matches against.
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path().lexically_relative(root));
        }
    }
    return files;
}

// generic_string() gives '/' separators on every platform, which IsInside needs in order to find a
// file's folder.
TEST(IncludeLayers, EveryProductFileIncludesOnlyWhatItsLayerAllows) {
    const IncludeRules rules(LayerTable());
    std::vector<std::string> faults;
    const auto files = ProductFiles();
    for (const auto& file : files) {
        for (auto& fault : rules.Check(file.generic_string(), ReadFile(test_support::SourceDir() / file))) {
            faults.push_back(std::move(fault));
        }
    }
    // Guards against passing on zero files when SourceDir() points at the wrong place.
    EXPECT_FALSE(files.empty()) << "no product sources found under " << test_support::SourceDir();
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Every row must have its own CMakeLists.txt; ASSERT stops the test at the first row that has
// none.
TEST(IncludeLayers, EveryFolderLinksOnlyWhatItsLayerAllows) {
    const IncludeRules rules(LayerTable());
    std::vector<std::string> faults;
    for (const auto& row : LayerTable()) {
        const std::filesystem::path file =
            std::filesystem::path(test_support::SourceDir()) / row.folder / "CMakeLists.txt";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        for (auto& fault : rules.CheckLinks(row.folder, ReadFile(file))) faults.push_back(std::move(fault));
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// For example, qv_contracts in globals becomes target "contracts", which globals' list lacks, so
// it is a fault. "${QV_READLINE_LIBRARY}" holds no lowercase "qv_", so no word is found and it is
// allowed. A bare "carryover" target name is not a qv_ word either.
TEST(IncludeLayers, TheLinkCheckTellsAllowedFromForbiddenLibraries) {
    const IncludeRules rules(LayerTable());
    struct Case {
        const char* folder;
        const char* text;
        bool allowed;
    };
    const Case cases[] = {
        {"globals", "qv_library(qv_globals DEPS qv_platform_vb qv_platform_vbide)", true},
        {"globals", "qv_library(qv_globals DEPS qv_contracts qv_platform_vb)", false},
        {"platform/fso", "qv_library(qv_platform_fso DEPS qv_platform_registry)", false},
        {"platform/registry", "qv_library(qv_platform_registry DEPS qv_platform_vb\n  qv_platform_fso)",
         true},
        {"carryover",
         "qv_library(qv_carryover DEPS qv_codedb)\ntarget_link_libraries(carryover PRIVATE qv_carryover)",
         true},
        {"carryover", "target_link_libraries(carryover PRIVATE qv_globals)", false},
        {"platform/console", "target_link_libraries(qv_platform_console PRIVATE ${QV_READLINE_LIBRARY})",
         true},
    };
    for (const auto& c : cases) {
        const auto faults = rules.CheckLinks(c.folder, c.text);
        // The message repeats the case and its faults, so a failing row shows why.
        EXPECT_EQ(faults.empty(), c.allowed) << c.folder << ": " << c.text << Lines(faults);
    }
}

// A folder is compiled a batch of files at a time: a `using namespace` outside a function reaches
// the files after it in the batch (docs/layout.md).
TEST(BatchBuild, NoProductFileUsesANamespaceOutsideItsFunctions) {
    // Only a line that begins at column 0 with "using namespace " is reported. An indented one
    // inside a function body passes.
    std::vector<std::string> faults;
    for (const auto& file : ProductFiles()) {
        std::istringstream text(ReadFile(test_support::SourceDir() / file));
        std::string line;
        for (long number = 1; std::getline(text, line); ++number) {
            if (line.rfind("using namespace ", 0) == 0) {
                // The report uses the form "path:line: text", with lines counted from 1.
                faults.push_back(file.generic_string() + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(IncludeLayers, TheTableNamesOnlyItsOwnRows) {
    // A list name must equal some row's folder or be a parent of one ("platform" covers
    // "platform/vb"). A misspelt name would otherwise allow nothing and go unnoticed.
    EXPECT_TRUE(IncludeRules(LayerTable()).UnknownNames().empty()) << Lines(IncludeRules(LayerTable()).UnknownNames());
}

// The check itself, on include lines a careless change would add.
TEST(IncludeLayers, TheCheckTellsAllowedFromForbiddenIncludes) {
    // Names without '/' ("Layout.h") and <angle> includes are skipped. Blanks around '#' are still
    // read as an include. A "//" line does not start with '#', so it is ignored. Paths whose first
    // folder has no row, such as "support/...", are faults.
    const IncludeRules rules(LayerTable());
    struct Case {
        const char* file;
        const char* text;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/vbide/VBE.cpp", "#include \"sylvan/CSylvan.h\"\n", false},           // platform knows no component
        {"platform/vb/Strings.cpp", "#include \"platform/vbide/model/VBE.h\"\n", false},      // nor a higher platform library
        {"platform/vbide/VBE.cpp", "#include \"platform/forms/Form.h\"\n", true},
        {"platform/vbide/code/Index.cpp", "#include \"platform/vbide/ide/Session.h\"\n", true},  // rooms of one library
        {"sylvan/CSylvan.cpp", "#include \"scrivener/Scrivener.h\"\n", false},         // components meet in contracts/
        {"sylvan/CSylvan.cpp", "#include \"contracts/CScrivener.h\"\n", true},
        {"globals/CGlobals.cpp", "#include \"contracts/CSylvan.h\"\n", false},
        {"main/Connect.cpp", "#include \"sylvan/CSylvan.h\"\n", true},
        {"main/Connect.cpp", "#include \"host/Host.h\"\n", false},
        {"carryover/FImport.cpp", "#include \"main/Connect.h\"\n", false},
        {"carryover/FImport.cpp", "#include \"globals/CGlobals.h\"\n", false},        // the platform and codedb only
        {"carryover/FImport.cpp", "#include \"codedb/CodeDatabaseLayout.h\"\n", true},
        {"holdings/History.cpp", "#include \"support/Numbered.h\"\n", false},           // a test header
        {"holdings/History.cpp", "#include \"tests/support/Numbered.h\"\n", false},
        {"codedb/Layout.cpp", "#include \"Layout.h\"\n", true},                         // its own folder
        {"codedb/Layout.cpp", "#include <sqlite3.h>\n", true},
        {"platform/win/Desktop.cpp", "  #  include \"main/Connect.h\"\n", false},
        {"platform/win/Desktop.cpp", "// #include \"main/Connect.h\"\n", true},
        {"newfolder/Thing.cpp", "#include \"platform/vb/Error.h\"\n", false},          // a folder without a row
    };
    for (const auto& c : cases) {
        const auto faults = rules.Check(c.file, c.text);
        // faults.empty() must equal the expected verdict; a case expected to fail may report any
        // number of faults.
        EXPECT_EQ(faults.empty(), c.allowed) << c.file << ": " << c.text << Lines(faults);
    }
}

TEST(IncludeLayers, AFaultNamesTheFileLineAndBothFolders) {
    const IncludeRules rules(LayerTable());
    const auto faults =
        rules.Check("platform/forms/Form.cpp", "#include \"platform/forms/Form.h\"\r\n\r\n#include \"holdings/History.h\"\r\n");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "platform/forms/Form.cpp:3: \"holdings/History.h\": platform/forms may not include holdings");
}

// "platform/vbidex" stays with "platform" because IsInside needs '/' right after the prefix. A
// path with no matching row gives an empty string.
TEST(IncludeLayers, TheDeepestFolderOwnsAPath) {
    const IncludeRules rules({{"platform", {}}, {"platform/vbide", {}}});
    EXPECT_EQ(rules.FolderOf("platform/vbide/ide/Session.h"), "platform/vbide");
    EXPECT_EQ(rules.FolderOf("platform/vb/Error.h"), "platform");
    EXPECT_EQ(rules.FolderOf("platform/vbidex/Error.h"), "platform");
    EXPECT_EQ(rules.FolderOf("sylvan/CSylvan.h"), "");
}

}  // namespace
}  // namespace test_support
