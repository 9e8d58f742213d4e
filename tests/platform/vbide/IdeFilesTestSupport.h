#pragma once
// Helpers of the file-level tests: corpus paths, scratch folders, whole-file reads and writes, and a
// copy of a loaded project (or group) into another folder through the IDE's own SaveAs calls.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScratchFolder.h"

namespace vbide::files_testing {

namespace fs = std::filesystem;

inline std::string Corpus(const std::string& rel = "") {
    return std::string(test_support::FixturesDir()) + "/corpus" + (rel.empty() ? "" : "/" + rel);
}

inline std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void Spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Scratch folders are the shared one.
using test_support::ScratchFolder;

// Copies a folder tree (fixtures are never edited in place).
inline void CopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Saves every component and project of `vbe` (and the group, if one was opened) under `target`, at
// the place each file has relative to `root`.
inline void SaveEverythingUnder(const VBEPtr& vbe, const fs::path& root, const fs::path& target) {
    auto mirror = [&](const std::string& idePath) {
        const fs::path native = ToNativePath(idePath);
        const fs::path out = target / native.lexically_relative(root);
        fs::create_directories(out.parent_path());
        return out.string();
    };
    for (const auto& project : *vbe->VBProjects()) {
        for (const auto& c : *project->VBComponents()) c->SaveAs(mirror(c->FileNames(1)));
        project->SaveAs(mirror(project->FileName()));
    }
    if (!vbe->VBProjects()->GroupFileName().empty()) {
        vbe->VBProjects()->SaveGroupAs(mirror(vbe->VBProjects()->GroupFileName()));
    }
}

// Every regular file under `root`, relative.
inline std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) files.push_back(e.path().lexically_relative(root));
    }
    return files;
}

}  // namespace vbide::files_testing
