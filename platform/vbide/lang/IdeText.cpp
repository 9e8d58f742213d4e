/*
 * Compares and keys names without letter case, checks identifiers, trims and unquotes values, and
 * converts paths between the IDE's "\" form and the "/" form used to open files. SameName and
 * NameKey share the byte fold defined here, so names that compare equal also give equal keys.
 * Project-relative paths are joined in two ways: DirectPath builds the path without touching the
 * disk, while ResolvePath falls back to a part-by-part lookup that ignores letter case.
 * RelativeIdePath turns an absolute path back into the IDE's relative "\" form.
 */
#include "platform/vbide/lang/IdeText.h"

#include <filesystem>
#include <system_error>

#include "platform/vbide/lang/LangText.h"

namespace vbide {
namespace {

// SameName and NameKey both fold through here, byte by byte, so two names SameName calls equal
// give equal NameKey strings.
unsigned char Fold(unsigned char c) noexcept {
    return lang::Byte(lang::Fold(static_cast<char>(c)));
}

bool IsLetter(unsigned char c) noexcept {
    return lang::IsLetter(static_cast<char>(c));
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) noexcept {
    // Names of different byte counts never match, and no folding is done for them.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
    return key;
}

bool IsIdentifier(std::string_view name) noexcept {
    // The first byte must be a letter and every byte must pass lang::IsWordChar: "x1" passes, "1x"
    // fails, and a 41-byte name fails however it is spelled.
    if (name.empty() || name.size() > 40 || !IsLetter(static_cast<unsigned char>(name[0]))) return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!lang::IsWordChar(static_cast<char>(c))) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Unquote(std::string_view value) {
    value = TrimBlanks(value);
    // The quotes come off only when both ends have one: `"` alone stays as it is, `""` gives an
    // empty string, and quotes inside are kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool StartsWithWord(std::string_view line, std::string_view word) noexcept {
    // With word "Name", "Name=Foo" and "Name" match, but "NameX" does not.
    if (line.size() < word.size() || !SameName(line.substr(0, word.size()), word)) return false;
    if (line.size() == word.size()) return true;
    const char next = line[word.size()];
    return next == ' ' || next == '\t' || next == '=';
}

std::string ToNativePath(std::string_view idePath) {
    std::string s(idePath);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

std::string ToIdePath(std::string_view nativePath) {
    std::string s(nativePath);
    for (char& c : s) {
        if (c == '/') c = '\\';
    }
    return s;
}

std::string AbsolutePath(const std::string& nativePath) {
    if (nativePath.empty()) return {};
    std::error_code ec;
    auto p = std::filesystem::absolute(std::filesystem::path(nativePath), ec);
    // If the current folder cannot be read, the path is normalised as given and may stay relative.
    if (ec) p = std::filesystem::path(nativePath);
    return p.lexically_normal().string();
}

std::string FolderOf(const std::string& nativePath) {
    return std::filesystem::path(nativePath).parent_path().string();
}

std::string FileNameOf(std::string_view path) {
    // Both separators are searched because either path form can reach this.
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

std::filesystem::path Direct(const std::string& folder, const std::filesystem::path& rel) {
    // An absolute `rel` ignores `folder`, and ".." parts are folded away.
    return (rel.is_absolute() ? rel : std::filesystem::path(folder) / rel).lexically_normal();
}

}  // namespace

namespace {

// Whether `path`, split at "/" (and at "\\" when `backslashes`), has only named parts: no empty
// part, no "." and no "..".  Joining such paths with "/" gives their normal form already.
bool OnlyNamedParts(std::string_view path, bool backslashes) {
    std::size_t start = 0;
    // The loop runs to k == size so that the last part is checked too: "a//b" and "a/" both fail
    // on an empty part.
    for (std::size_t k = 0; k <= path.size(); ++k) {
        if (k < path.size() && path[k] != '/' && !(backslashes && path[k] == '\\')) continue;
        const std::string_view part = path.substr(start, k - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = k + 1;
    }
    return true;
}

}  // namespace

std::string DirectPath(const std::string& folder, std::string_view relative) {
    // Most entries name a file below the project's own folder; they need no path arithmetic.
    if (folder.size() > 1 && folder.front() == '/' && !relative.empty() && relative.front() != '/' &&
        relative.front() != '\\' && OnlyNamedParts(std::string_view(folder).substr(1), false) &&
        OnlyNamedParts(relative, true)) {
        std::string path;
        path.reserve(folder.size() + 1 + relative.size());
        path += folder;
        path += '/';
        for (const char c : relative) path += c == '\\' ? '/' : c;
        return path;
    }
    return Direct(folder, std::filesystem::path(ToNativePath(relative))).string();
}

std::string ResolvePath(const std::string& folder, std::string_view relative) {
    namespace fs = std::filesystem;
    const fs::path rel(ToNativePath(relative));
    const fs::path direct = Direct(folder, rel);
    std::error_code ec;
    // An absolute path has no project folder to walk, so it is returned as it is.
    if (fs::exists(direct, ec) || rel.is_absolute()) return direct.string();
    // Walk part by part, matching each without letter case where the exact name is missing.
    fs::path at(folder);
    for (const auto& part : rel) {
        const fs::path exact = at / part;
        if (part == "." || part == ".." || fs::exists(exact, ec)) {
            at = exact;
            continue;
        }
        bool found = false;
        // A folder that cannot be listed ends the loop with nothing found.
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            // The first entry that matches without letter case wins, in whatever order the
            // directory lists them.
            if (SameName(it->path().filename().string(), part.string())) {
                at = it->path();
                found = true;
                break;
            }
        }
        // The unresolved path is returned so that opening it reports the missing file.
        if (!found) return direct.string();
    }
    return at.lexically_normal().string();
}

std::string RelativeIdePath(const std::string& folder, const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path rel = fs::path(target).lexically_relative(fs::path(folder));
    // If no relative form exists, lexically_relative returns an empty path and the target itself
    // is kept. For example, folder "/p/src" with target "/p/Lib/x.bas" gives "..\Lib\x.bas".
    return ToIdePath(rel.empty() ? target : rel.string());
}

}  // namespace vbide
