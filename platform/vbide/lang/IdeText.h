#pragma once
// Small text rules the IDE objects share: name comparison, identifiers, quoted values, and paths in
// the IDE's form.
#include <string>
#include <string_view>

namespace vbide {

// Names compare as the IDE compares them: without letter case (Windows-1252 letters included).
bool SameName(std::string_view a, std::string_view b) noexcept;
// The name folded so that names that compare the same give equal keys (for sets and maps).
std::string NameKey(std::string_view name);
// Letter, then letters, digits or "_"; at most 40 characters.
bool IsIdentifier(std::string_view name) noexcept;
// `"text"` -> `text`; anything else is returned as it is (blanks trimmed).
std::string Unquote(std::string_view value);
std::string_view TrimBlanks(std::string_view s) noexcept;
// True when `line` starts with `word` (without letter case) followed by a blank, '=' or its end.
bool StartsWithWord(std::string_view line, std::string_view word) noexcept;

// Paths: the IDE shows and takes Windows-form paths ("\" separators); files are opened with "/".
std::string ToNativePath(std::string_view idePath);
std::string ToIdePath(std::string_view nativePath);
// The absolute, normalised form of a native path.
std::string AbsolutePath(const std::string& nativePath);
std::string FolderOf(const std::string& nativePath);
std::string FileNameOf(std::string_view path);  // after the last "/" or "\"
// `relative` (as written in a project file, either separator) under `folder`; when that file does not
// exist, each part is looked up without letter case, as the Windows file system would find it.
std::string ResolvePath(const std::string& folder, std::string_view relative);
// `relative` under `folder` as written, without looking at the disk: what ResolvePath gives for a
// file that exists.  A loader that is about to open the file anyway tries this first and resolves
// only a file not found, sparing every file a lookup of its own.
std::string DirectPath(const std::string& folder, std::string_view relative);
// `target` relative to `folder`, with "\" separators ("..\Lib\x.bas").
std::string RelativeIdePath(const std::string& folder, const std::string& target);

}  // namespace vbide
