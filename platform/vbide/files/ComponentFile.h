#pragma once
// The file of a component split into its header (VERSION line, Object lines, the designer or class
// Begin..End block, the module `Attribute VB_*` lines) and its code, plus what the header tells:
// the component's name, the designer's root class and its controls.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/files/LineFile.h"

namespace vbide {

class ComponentFile {
public:
    struct Control {
        std::string name;
        std::string progId;
        long index = -1;
        std::size_t line = 0;  // its Begin line in Header()
    };

    // Splits the file; `body` receives the code lines.  Raises vb::Error 321 for a file that is not a
    // component file: NUL bytes, an unbalanced Begin/End block, no `Attribute VB_Name` when
    // `nameIfUnnamed` is empty.  A module written as plain text has no attribute line; the IDE names
    // it from the project file's entry, which is what `nameIfUnnamed` carries.
    // `bodyEnds` receives the end of each code line, which the code keeps through its edits.
    static ComponentFile Split(std::string_view bytes, std::vector<std::string>& body, std::vector<LineEnd>& bodyEnds,
                               const std::string& nameIfUnnamed = std::string());
    // The same with the code lines as views into `bytes`, which must outlive them.
    static ComponentFile Split(std::string_view bytes, std::vector<std::string_view>& body,
                               std::vector<LineEnd>& bodyEnds, const std::string& nameIfUnnamed = std::string());

    const std::vector<std::string>& Header() const { return header_; }
    const LineFile& Lines() const { return lines_; }
    // The file's bytes: the header with its lines' ends, then `body`, each line ended as `bodyEnds`
    // says.
    std::string Text(const std::vector<std::string>& body, std::span<const LineEnd> bodyEnds) const {
        return lines_.Write(header_, headerEnds_, body, bodyEnds);
    }

    // The same, written even where the lines would read back otherwise (LineFile::WriteAsIs).
    std::string TextAsIs(const std::vector<std::string>& body, std::span<const LineEnd> bodyEnds,
                         std::string& readsOtherwise) const {
        return lines_.WriteAsIs(header_, headerEnds_, body, bodyEnds, readsOtherwise);
    }

    const std::string& Name() const { return name_; }
    // The root object's class of a designer block ("VB.Form", "VB.MDIForm", "VB.UserControl", ...);
    // "" for a class's BEGIN block or a file without one.
    const std::string& RootProgId() const { return rootProgId_; }
    bool HasDesignerBlock() const { return !rootProgId_.empty(); }
    const std::vector<Control>& Controls() const { return controls_; }

    // Gives the component a new name in its VB_Name attribute and its designer root line.
    void Rename(const std::string& name);
    // Gives the control at `ordinal` (its place in Controls()) a new name in its Begin line.
    void RenameControl(std::size_t ordinal, const std::string& name);
    // Replaces `"old.frx":` references with `"new.frx":` (a designer saved under a new file name).
    void RenameCompanion(const std::string& oldFile, const std::string& newFile);

private:
    std::vector<std::string> header_;
    std::vector<LineEnd> headerEnds_;
    LineFile lines_;
    std::string name_;
    std::string rootProgId_;
    std::vector<Control> controls_;
    std::size_t nameLine_ = 0;  // npos: the file has no VB_Name line (yet)
    std::size_t rootLine_ = 0;
};

}  // namespace vbide
