#pragma once
// Every file below a folder with its bytes, and which files two such readings disagree on: to show
// that a dialog or a save left a project exactly as it was.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// Relative path (with "/") → bytes; files whose extension is `skipExtension` (e.g. ".qvi") are left out.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir,
                                                      const std::string& skipExtension = "") {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        if (!skipExtension.empty() && e.path().extension() == skipExtension) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(e.path(), dir).generic_string()] = bytes.str();
    }
    return files;
}

// The files that differ, are only in `a`, or only in `b`.
inline std::vector<std::string> Differing(const std::map<std::string, std::string>& a,
                                          const std::map<std::string, std::string>& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end() || it->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) names.push_back(name);
    }
    return names;
}

}  // namespace test_support
