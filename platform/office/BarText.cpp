/*
 * Renders a command bar as the text a user would read, and derives the labels by which entries are
 * picked. RenderBar writes the header from PositionWord, the row and the visibility, then hands
 * over to RenderControls. RenderControls walks the controls and, for each pop-up, recurses into
 * that pop-up's own bar one indent level deeper. EntryLabel and WithoutAccessKey supply each
 * line's label, and CommandBar uses them too when it names its entries.
 */
#include "platform/office/BarText.h"

#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/Constants.h"

namespace office {

namespace {

// A menu bar is named by its type whatever its position. A position other than the four sides and
// floating, such as a pop-up bar's, reads as "pop-up".
std::string PositionWord(const CommandBar& bar) {
    if (bar.Type() == msoBarTypeMenuBar) return "menu bar";
    switch (bar.Position()) {
        case msoBarLeft:
            return "left";
        case msoBarTop:
            return "top";
        case msoBarRight:
            return "right";
        case msoBarBottom:
            return "bottom";
        case msoBarFloating:
            return "floating";
        default:
            return "pop-up";
    }
}

// anyShown is local to one bar level, so "----" appears only after an earlier shown control at the
// same level. For example, when a hidden A (left out) is followed by B, which begins a group, B
// gets no separator.
void RenderControls(const CommandBar& bar, int depth, bool includeHidden, bool detail, std::string& out) {
    bool anyShown = false;
    for (const auto& c : *bar.Controls()) {
        if (!c->Visible() && !includeHidden) continue;
        const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
        if (c->BeginGroup() && anyShown) out += indent + "----\n";
        anyShown = true;
        std::string line = indent + EntryLabel(*c);
        if (const auto button = std::dynamic_pointer_cast<CommandBarButton>(c)) {
            if (!button->ShortcutText().empty()) line += "  [" + button->ShortcutText() + "]";
            // A pasted picture wins over a face number, so only one of them is shown.
            if (const auto picture = button->Picture(); picture && detail)
                line += "  {picture " + picture->Name() + "}";
            else if (button->FaceId() != 0 && detail)
                line += "  {face " + std::to_string(button->FaceId()) + "}";
            if (button->State() == msoButtonDown) line += "  (down)";
            if (button->State() == msoButtonMixed) line += "  (mixed)";
        } else if (const auto combo = std::dynamic_pointer_cast<CommandBarComboBox>(c)) {
            line += " [" + combo->Text() + "]";
            // List items are numbered from 1; the first is joined with " = " and the rest with " |
            // ". For example, items "a" and "b" give " = a | b".
            for (long i = 1; i <= combo->ListCount(); ++i) line += (i == 1 ? " = " : " | ") + combo->List(i);
        } else {
            // Every control that is neither a button nor a combo box ends in " >", pop-ups among
            // them.
            line += " >";
        }
        if (!c->Enabled()) line += "  (disabled)";
        if (!c->Visible()) line += "  (hidden)";
        out += line + "\n";
        // The pop-up's own line is written before its controls, which follow at depth + 1.
        if (const auto popup = std::dynamic_pointer_cast<CommandBarPopup>(c))
            RenderControls(*popup->CommandBar(), depth + 1, includeHidden, detail, out);
    }
}

}  // namespace

// Example: "Save &&&As" reads "&&" as one "&", then drops the lone "&" before "A", giving "Save
// &As". A trailing lone "&" is dropped as well.
std::string WithoutAccessKey(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

std::string EntryLabel(const CommandBarControl& control) {
    const std::string caption = control.Caption();
    return caption.empty() ? control.TooltipText() : WithoutAccessKey(caption);
}

std::string RenderBar(const CommandBar& bar, bool includeHidden, bool detail) {
    std::string out = bar.Name() + " (" + PositionWord(bar);
    // A pop-up bar gets no row and no hidden note, and a floating bar gets no row.
    if (bar.Type() != msoBarTypePopup) {
        if (bar.Position() != msoBarFloating) out += ", row " + std::to_string(bar.RowIndex());
        if (!bar.Visible()) out += ", hidden";
    }
    out += ")\n";
    RenderControls(bar, 1, includeHidden, detail, out);
    return out;
}

}  // namespace office
