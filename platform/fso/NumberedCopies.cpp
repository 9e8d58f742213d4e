/*
 * Finds, writes and moves the numbered copies kept beside a file. A copy's name is the file's
 * name, then the suffix, then a number of at least 2; the first copy has no number. CopyNumber
 * reads that number back. Numbered lists one folder for one file, while the batch Existing lists
 * each folder once for many files. WriteNext and MoveToNext number past the highest copy found and
 * take a name only while it is free, trying up to 20 numbers when other writers take them first.
 */
#include "platform/fso/NumberedCopies.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "platform/fso/FileSystem.h"
#include "platform/fso/WriteSteps.h"

namespace fso {

namespace {

// The number of the copy called `name` (1 for the first, which bears none); 0 for any other name.
long CopyNumber(const std::string& name, const std::string& stem) {
    // The name must begin with the whole stem; whatever follows it is the number.
    if (name.size() < stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
    const std::string digits = name.substr(stem.size());
    if (digits.empty()) return 1;
    // The second copy is numbered 2; no copy bears 1, nor a number written with a leading 0.
    if (digits.size() > 9 || digits[0] == '0' || digits == "1" ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // At most nine digits keep the value within even a 32-bit long, so stol cannot overflow: with
    // stem "a.bas.recovered", the name "a.bas.recovered12" gives 12.
    return std::stol(digits);
}

std::vector<std::pair<long, std::string>> Numbered(const std::string& file, const std::string& suffix) {
    namespace fs = std::filesystem;
    std::vector<std::pair<long, std::string>> found;
    const fs::path path(file);
    const std::string stem = path.filename().string() + suffix;
    // A bare file name is looked for in the current folder, and its copies come back as
    // "./<name>".
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    // A folder that cannot be opened, or fails partway through the listing, gives the copies seen
    // so far rather than an error.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const long n = CopyNumber(name, stem); n > 0) found.emplace_back(n, (folder / name).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string NthName(const std::string& file, const std::string& suffix, long n) {
    return n == 1 ? file + suffix : file + suffix + std::to_string(n);
}

}  // namespace

std::vector<std::string> NumberedCopies::Existing(const std::string& file, const std::string& suffix) {
    std::vector<std::string> copies;
    for (auto& [n, path] : Numbered(file, suffix)) copies.push_back(std::move(path));
    return copies;
}

std::vector<std::vector<std::string>> NumberedCopies::Existing(const std::vector<std::string>& files,
                                                               const std::string& suffix) {
    namespace fs = std::filesystem;
    // Per folder, the files of it asked about, by name.
    std::map<fs::path, std::multimap<std::string, std::size_t>> byFolder;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path path(files[i]);
        // A multimap, so a file asked about twice gets its copies at both of its indexes.
        byFolder[path.has_parent_path() ? path.parent_path() : fs::path(".")].emplace(path.filename().string(), i);
    }
    std::vector<std::vector<std::pair<long, std::string>>> found(files.size());
    for (const auto& [folder, asked] : byFolder) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const auto at = name.rfind(suffix);
            // The last occurrence of the suffix ends the owner's name, since only digits may
            // follow it; a name that begins with the suffix has no owner.
            if (at == std::string::npos || at == 0) continue;
            const std::string owner = name.substr(0, at);
            const auto [first, last] = asked.equal_range(owner);
            for (auto f = first; f != last; ++f) {
                if (const long n = CopyNumber(name, owner + suffix); n > 0)
                    found[f->second].emplace_back(n, (folder / name).string());
            }
        }
    }
    std::vector<std::vector<std::string>> copies(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::sort(found[i].begin(), found[i].end());
        for (auto& [n, path] : found[i]) copies[i].push_back(std::move(path));
    }
    return copies;
}

std::string NumberedCopies::WriteNext(const std::string& file, const std::string& suffix, const std::string& text) {
    const auto found = Numbered(file, suffix);
    // The number goes past the highest copy, not into a gap: with copies 1 and 3 left, the next is
    // 4.
    const long first = found.empty() ? 1 : found.back().first + 1;
    // Another writer may take a number meanwhile: the next one is tried, a few times.
    // The name is taken only while it is free: a file that appeared under it meanwhile (another
    // writer's copy, or the user's own) is never replaced.
    for (long n = first; n < first + 20; ++n) {
        bool taken = false;
        const std::string copy = NthName(file, suffix, n);
        if (WriteNewFile(copy, text, taken)) return copy;
        // Only a name already taken is worth trying another number for; any other failure ends the
        // attempt.
        if (!taken) return "";
    }
    return "";
}

std::string NumberedCopies::MoveToNext(const std::string& file, const std::string& suffix, const std::string& from) {
    const auto found = Numbered(file, suffix);
    const long first = found.empty() ? 1 : found.back().first + 1;
    for (long n = first; n < first + 20; ++n) {
        const std::string copy = NthName(file, suffix, n);
        if (RenameAt(from, copy, RENAME_NOREPLACE) == 0) return copy;
        // RENAME_NOREPLACE fails with EEXIST when the name is taken; any other error stops the
        // attempt and leaves errno for the caller.
        if (errno != EEXIST) return "";
    }
    // Twenty taken numbers in a row are reported as EEXIST.
    errno = EEXIST;
    return "";
}

}  // namespace fso
