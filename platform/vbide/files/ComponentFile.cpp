/*
 * Splits a component's text into a header and a code body and reads names from the header. Split
 * walks the optional VERSION line, any Object lines, one Begin..End block and the Attribute VB_
 * lines that follow it, and records the root class, each control's Begin line and Index, and the
 * VB_Name line. The rename methods edit only the stored header lines at the indexes Split
 * recorded, and Text or TextAsIs joins the header to a caller's body through the LineFile.
 */
#include "platform/vbide/files/ComponentFile.h"

#include <cstdlib>

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {
namespace {

[[noreturn]] void NotAComponent(const std::string& why) {
    throw vb::Error(kErrBadFileFormat, "Invalid file format: " + why);
}

std::string_view FirstWord(std::string_view line) {
    line = TrimBlanks(line);
    // Blanks and tabs end the word; a line with neither is the word whole.
    const auto end = line.find_first_of(" \t");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

// "Begin VB.CommandButton cmdOK " -> progId "VB.CommandButton", name "cmdOK".
void BeginParts(std::string_view line, std::string& progId, std::string& name) {
    line = TrimBlanks(line);
    // Callers pass only lines whose first word is Begin, which this cuts off.
    line.remove_prefix(5);  // "Begin"
    line = TrimBlanks(line);
    const auto sp = line.find_first_of(" \t");
    // With no blank after the class, substr(0, npos) takes the rest and the name stays empty; a
    // class's bare BEGIN leaves both empty, so it has no root class.
    progId = std::string(line.substr(0, sp));
    name = sp == std::string_view::npos ? std::string() : std::string(FirstWord(line.substr(sp)));
}

bool IsModuleAttribute(std::string_view line) {
    // Longer than 13 is required, so the prefix with nothing after it is not an attribute.
    return line.size() > 13 && SameName(line.substr(0, 13), "Attribute VB_");
}

}  // namespace

ComponentFile ComponentFile::Split(std::string_view bytes, std::vector<std::string>& body,
                                   std::vector<LineEnd>& bodyEnds, const std::string& nameIfUnnamed) {
    std::vector<std::string_view> views;
    ComponentFile f = Split(bytes, views, bodyEnds, nameIfUnnamed);
    body.assign(views.begin(), views.end());
    return f;
}

ComponentFile ComponentFile::Split(std::string_view bytes, std::vector<std::string_view>& body,
                                   std::vector<LineEnd>& bodyEnds, const std::string& nameIfUnnamed) {
    // A NUL byte anywhere rejects the file before any line is split.
    if (bytes.find('\0') != std::string_view::npos) NotAComponent("the file holds binary data");
    ComponentFile f;
    std::vector<std::string_view>& all = body;
    f.lines_ = LineFile::Split(bytes, all, bodyEnds);
    const std::size_t n = all.size();
    std::size_t i = 0;
    // Only the first line may be VERSION; any number of Object lines may follow.
    if (i < n && StartsWithWord(all[i], "VERSION")) ++i;
    while (i < n && StartsWithWord(TrimBlanks(all[i]), "Object")) ++i;

    if (i < n && SameName(FirstWord(all[i]), "Begin")) {
        // Controls sit at depth 2 and deeper (depth 1 is the designer itself); property blocks
        // (BeginProperty..EndProperty) nest too but are not controls.
        struct Open {
            bool property;
            long control;  // index into controls_, -1 for the root or a property block
        };
        std::vector<Open> stack;
        std::size_t j = i;
        // Example: for Begin VB.Form Form1, Begin VB.CommandButton cmdOK, Index = 2, End, End, the
        // root is VB.Form at line i, controls_ gets cmdOK with index 2 at line i+1, and the second
        // End empties the stack and stops the loop.
        for (; j < n; ++j) {
            const std::string_view word = FirstWord(all[j]);
            if (SameName(word, "Begin")) {
                std::string progId, name;
                BeginParts(all[j], progId, name);
                if (stack.empty()) {
                    // A class's "BEGIN" has no class after it; a designer's root names its class.
                    f.rootProgId_ = progId;
                    f.rootLine_ = j;
                    stack.push_back({false, -1});
                } else {
                    f.controls_.push_back({name, progId, -1, j});
                    stack.push_back({false, static_cast<long>(f.controls_.size()) - 1});
                }
            } else if (SameName(word, "BeginProperty")) {
                if (stack.empty()) break;
                stack.push_back({true, -1});
            } else if (SameName(word, "End") || SameName(word, "EndProperty")) {
                // An End must close a Begin and an EndProperty a BeginProperty; a mismatch, or an
                // End with nothing open, reports the 1-based line.
                if (stack.empty() || stack.back().property != SameName(word, "EndProperty")) {
                    NotAComponent("unbalanced Begin/End in the designer block (line " + std::to_string(j + 1) + ")");
                }
                stack.pop_back();
                if (stack.empty()) break;
            } else if (!stack.empty() && !stack.back().property && stack.back().control >= 0 &&
                       StartsWithWord(TrimBlanks(all[j]), "Index")) {
                const std::string_view line = TrimBlanks(all[j]);
                const auto eq = line.find('=');
                if (eq != std::string_view::npos) {
                    const std::string value(TrimBlanks(line.substr(eq + 1)));
                    // Index sets only the innermost open control outside property blocks; strtol
                    // gives 0 for a value without leading digits.
                    f.controls_[static_cast<std::size_t>(stack.back().control)].index = std::strtol(value.c_str(), nullptr, 10);
                }
            }
        }
        // Reaching the last line with a block still open means an End is missing.
        if (j >= n || !stack.empty()) NotAComponent("the designer block has no matching End");
        i = j + 1;
    }

    bool named = false;
    // Only attribute lines directly after the block belong to the header; the first other line
    // starts the code.
    while (i < n && IsModuleAttribute(all[i])) {
        // substr(10) starts at VB_; only the first VB_Name line counts, and any later one stays in
        // the header.
        if (!named && StartsWithWord(all[i].substr(10), "VB_Name")) {
            const std::string_view line = all[i];
            const auto eq = line.find('=');
            if (eq != std::string_view::npos) {
                f.name_ = Unquote(line.substr(eq + 1));
                f.nameLine_ = i;
                named = true;
            }
        }
        ++i;
    }
    if (!named && !nameIfUnnamed.empty()) {
        f.name_ = nameIfUnnamed;
        // npos makes Rename add an attribute line instead of overwriting one.
        f.nameLine_ = std::string::npos;
        named = true;
    }
    if (!named) NotAComponent("the file has no VB_Name attribute");
    if (f.name_.empty()) NotAComponent("the VB_Name attribute is empty");

    // The header lines and their ends are cut off the front together, so `body` and `bodyEnds`
    // stay aligned.
    f.header_.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i));
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i));
    f.headerEnds_.assign(bodyEnds.begin(), bodyEnds.begin() + static_cast<std::ptrdiff_t>(i));
    bodyEnds.erase(bodyEnds.begin(), bodyEnds.begin() + static_cast<std::ptrdiff_t>(i));
    return f;
}

namespace {

// Replaces the name after the class in a Begin line, keeping the indentation and whatever follows
// the old name (VB6 leaves a blank there).
void RenameInBeginLine(std::string& line, const std::string& progId, const std::string& name) {
    const auto classPos = line.find(progId);
    // A line without the class, or with no name after it, is left unchanged.
    if (classPos == std::string::npos) return;
    const auto namePos = line.find_first_not_of(" \t", classPos + progId.size());
    if (namePos == std::string::npos) return;
    auto nameEnd = line.find_first_of(" \t", namePos);
    if (nameEnd == std::string::npos) nameEnd = line.size();
    // Example: "  Begin VB.Form Form1 " renamed to Main becomes "  Begin VB.Form Main ", with its
    // indentation and trailing blank kept.
    line.replace(namePos, nameEnd - namePos, name);
}

}  // namespace

void ComponentFile::Rename(const std::string& name) {
    const std::string line = "Attribute VB_Name = \"" + name + "\"";
    if (nameLine_ == std::string::npos) {
        // The module attributes close the header: the name goes last, right above the code.
        // It ends as the line above it does (the file's own end in a file with no header).
        headerEnds_.push_back(headerEnds_.empty() ? lines_.Form() : headerEnds_.back());
        header_.push_back(line);
        // Recording the new line's index makes the next Rename overwrite it rather than add a
        // second one.
        nameLine_ = header_.size() - 1;
    } else {
        header_[nameLine_] = line;
    }
    // Only a designer's root line carries the name; a class's BEGIN line is left as it is.
    if (HasDesignerBlock()) RenameInBeginLine(header_[rootLine_], rootProgId_, name);
    name_ = name;
}

void ComponentFile::RenameControl(std::size_t ordinal, const std::string& name) {
    // at() throws std::out_of_range for a bad ordinal before any line changes.
    auto& control = controls_.at(ordinal);
    RenameInBeginLine(header_[control.line], control.progId, name);
    control.name = name;
}

void ComponentFile::RenameCompanion(const std::string& oldFile, const std::string& newFile) {
    const std::string from = "\"" + oldFile + "\":";
    const std::string to = "\"" + newFile + "\":";
    for (std::size_t k = 0; k < header_.size(); ++k) {
        auto& line = header_[k];
        // The search resumes after the inserted text, so a new name that contains the old pattern
        // is not replaced again; body lines are never touched. Example: "a.frx":0000 becomes
        // "b.frx":0000.
        for (auto p = line.find(from); p != std::string::npos; p = line.find(from, p + to.size())) {
            line.replace(p, from.size(), to);
        }
    }
}

}  // namespace vbide
