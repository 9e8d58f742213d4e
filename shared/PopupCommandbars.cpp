/*
 * Builds and tears down a tool window's pop-up bar and routes its clicks. The Add... helpers
 * create temporary controls on the bar or on a submenu and record each one in made_, together with
 * the submenu that holds it. DestroyCommandbars later walks those records to delete items before
 * their submenu and the bar last. Sink ties a control's click to a handler and keeps the event
 * object in sinks_; ConnectCommonSinks wires the colour radio group, Dock&able and &Hide, which
 * act on the component Owner() reads from oG. PastedFace is a scope that puts a picture from the
 * hidden form on the clipboard for PasteFace and restores the user's clipboard when it ends.
 */
#include "shared/PopupCommandbars.h"

#include "contracts/ToolWindowFrame.h"
#include "globals/CGlobals.h"
#include "platform/forms/ImageList.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/model/VBE.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Desktop.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"
#include "shared/FFake.h"

namespace shared {

namespace {

using vb::Need;

}  // namespace

// owner_ may be null; Owner() then yields null, so "Dock&able" only flips its own state and
// "&Hide" does nothing.
PopupCommandbars::PopupCommandbars(std::string caption, OwnerOf owner)
    : caption_(std::move(caption)), owner_(owner) {}

PopupCommandbars::~PopupCommandbars() = default;

// --- Building ---

void PopupCommandbars::AddBar() {
    // If oG, the IDE or its command bars are missing, Need throws, ResumeNext swallows the error
    // and cbMain stays null. BarControls() then yields null and the Add... calls made with it add
    // nothing.
    vb::ResumeNext([&] {
        cbMain = Need(Need(Need(oG).VBInstance()).CommandBars())
                     .Add(BarName(caption_), office::msoBarPopup, false, true);
    });
}

office::CommandBarControlsPtr PopupCommandbars::BarControls() const {
    office::CommandBarControlsPtr controls;
    vb::ResumeNext([&] { controls = Need(cbMain).Controls(); });
    return controls;
}

office::CommandBarControlsPtr PopupCommandbars::ControlsOf(const office::CommandBarPopupPtr& popup) {
    office::CommandBarControlsPtr controls;
    vb::ResumeNext([&] { controls = Need(popup).Controls(); });
    return controls;
}

// Finds which recorded submenu opens the bar that owns `controls` by comparing each popup's
// CommandBar with that bar. For the main bar's own controls no popup matches, so their items are
// recorded with no parent.
office::CommandBarPopupPtr PopupCommandbars::PopupOf(const office::CommandBarControlsPtr& controls) const {
    office::CommandBarPtr bar;
    vb::ResumeNext([&] { bar = Need(controls).Parent(); });
    for (const auto& made : made_) {
        const auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(made.control);
        if (!popup || !bar) continue;
        bool opens = false;
        vb::ResumeNext([&] { opens = popup->CommandBar() == bar; });
        if (opens) return popup;
    }
    return nullptr;
}

void PopupCommandbars::Remember(const office::CommandBarControlPtr& control, const office::CommandBarPopupPtr& parent) {
    // Controls the platform refused (null) are not recorded, so DestroyCommandbars never reaches a
    // null.
    if (control) made_.push_back(Made{control, parent});
}

namespace {

office::CommandBarControlPtr AddControl(const office::CommandBarControlsPtr& controls, long type, long id) {
    office::CommandBarControlPtr control;
    // The final true adds the control as temporary, as the bar itself is; with no position given
    // it goes at the end.
    vb::ResumeNext([&] { control = Need(controls).Add(type, id, "", std::nullopt, true); });
    return control;
}

}  // namespace

office::CommandBarButtonPtr PopupCommandbars::AddButton(const office::CommandBarControlsPtr& controls,
                                                        const std::string& caption, bool beginGroup, long faceId) {
    const auto button = std::dynamic_pointer_cast<office::CommandBarButton>(
        AddControl(controls, office::msoControlButton, office::kCustomControlId));
    if (!button) return nullptr;
    vb::ResumeNext([&] { button->Caption(caption); });
    if (beginGroup) vb::ResumeNext([&] { button->BeginGroup(true); });
    if (faceId != 0) vb::ResumeNext([&] { button->FaceId(faceId); });
    // Recorded with its submenu, so DestroyCommandbars deletes the submenu after the last item in
    // it.
    Remember(button, PopupOf(controls));
    return button;
}

office::CommandBarPopupPtr PopupCommandbars::AddPopup(const office::CommandBarControlsPtr& controls,
                                                      const std::string& caption, bool beginGroup) {
    const auto popup = std::dynamic_pointer_cast<office::CommandBarPopup>(
        AddControl(controls, office::msoControlPopup, office::kCustomControlId));
    if (!popup) return nullptr;
    vb::ResumeNext([&] { popup->Caption(caption); });
    if (beginGroup) vb::ResumeNext([&] { popup->BeginGroup(true); });
    // A submenu is recorded with no parent. DestroyCommandbars deletes it after its last item, or
    // in its second pass when it holds none.
    Remember(popup, nullptr);
    return popup;
}

office::CommandBarComboBoxPtr PopupCommandbars::AddCombo(const office::CommandBarControlsPtr& controls,
                                                         const std::string& caption, bool beginGroup) {
    const auto combo = std::dynamic_pointer_cast<office::CommandBarComboBox>(
        AddControl(controls, office::msoControlComboBox, office::kCustomControlId));
    if (!combo) return nullptr;
    vb::ResumeNext([&] { combo->Caption(caption); });
    if (beginGroup) vb::ResumeNext([&] { combo->BeginGroup(true); });
    Remember(combo, PopupOf(controls));
    return combo;
}

// No caption or face is set, so the copy keeps those of the IDE command `id`; a refused copy is
// null and Remember skips it.
office::CommandBarButtonPtr PopupCommandbars::AddCopy(const office::CommandBarControlsPtr& controls, long id) {
    const auto button =
        std::dynamic_pointer_cast<office::CommandBarButton>(AddControl(controls, office::msoControlButton, id));
    Remember(button, PopupOf(controls));
    return button;
}

void PopupCommandbars::AddColorMenu(bool beginGroup) {
    cbpColor = AddPopup(BarControls(), "&Set color...", beginGroup);
    const auto controls = ControlsOf(cbpColor);
    // The eight fields are in kColorMarks order, so index i pairs an item with mark i for its
    // caption and Tag.
    office::CommandBarButtonPtr* fields[] = {&cbcColorDefault, &cbcColorRed,    &cbcColorGreen,  &cbcColorBlue,
                                             &cbcColorXRed,    &cbcColorXGreen, &cbcColorXBlue, &cbcColorGray};
    for (std::size_t i = 0; i < 8; ++i) {
        auto& item = *fields[i];
        item = std::dynamic_pointer_cast<office::CommandBarButton>(
            AddControl(controls, office::msoControlButton, office::kCustomControlId));
        // A refused item leaves its field null, and the loop goes on with the next colour.
        if (!item) continue;
        vb::ResumeNext([&] { item->Caption(kColorMarks[i].caption); });
        // The Tag holds the colour in decimal; SetMarker reads it back with CLng to find the item
        // for a colour.
        vb::ResumeNext([&] { item->Tag(std::to_string(kColorMarks[i].color)); });
        // The first item, "Default", starts down, so the radio group has one item down from the
        // start.
        if (i == 0) vb::ResumeNext([&] { item->State(office::msoButtonDown); });
        Remember(item, cbpColor);
    }
}

void PopupCommandbars::AddDockableAndHide() {
    // Dock&able opens a group, and both items go at the end of the bar, so this is the last
    // building step.
    cbcDockable = AddButton(BarControls(), "Dock&able", true);
    cbcHide = AddButton(BarControls(), "&Hide");
}

// --- Wiring ---

void PopupCommandbars::Sink(const office::CommandBarControlPtr& control, std::function<void()> onClick) {
    // sink.events holds the command-bar events object and sink.click the connection. sinks_ keeps
    // both until DestroyCommandbars clears it, so the handler stays wired while the bar lives. The
    // handler ignores the event's control and its two flags.
    SinkHolder sink;
    vb::ResumeNext([&] {
        sink.events = Need(Need(Need(oG).VBInstance()).Events()).CommandBarEvents(control);
        sink.click = sink.events->Click.Connect(
            [onClick = std::move(onClick)](office::CommandBarControlPtr, bool&, bool&) { onClick(); });
    });
    sinks_.push_back(std::move(sink));
}

std::vector<office::CommandBarButtonPtr> PopupCommandbars::ColorItems() const {
    return {cbcColorDefault, cbcColorRed,    cbcColorGreen,  cbcColorBlue,
            cbcColorXRed,    cbcColorXGreen, cbcColorXBlue, cbcColorGray};
}

void PopupCommandbars::ConnectCommonSinks() {
    const auto items = ColorItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // item and color are captured by value, so each handler keeps its own colour; the fourth
        // item, for instance, calls ColorItemClicked with kColorMarks[3].color.
        const auto item = items[i];
        const long color = kColorMarks[i].color;
        Sink(item, [this, item, color] { ColorItemClicked(item, color); });
    }
    Sink(cbcDockable, [this] { DockableClicked(); });
    Sink(cbcHide, [this] {
        vb::ResumeNext([&] { Need(Owner()).Hide(); });
    });
}

std::shared_ptr<contracts::ToolWindowFrame> PopupCommandbars::Owner() const {
    // Null when there is no global object or no owner function; otherwise the result is whatever
    // that function reads from oG, which may itself be null.
    if (!oG || !owner_) return nullptr;
    return owner_(*oG);
}

void PopupCommandbars::ColorItemClicked(const office::CommandBarButtonPtr& item, long color) {
    for (const auto& other : ColorItems()) {
        // Sets the radio group before the tool acts: the clicked item goes down and every other
        // item goes up. A null item makes Need throw, and that one is skipped.
        vb::ResumeNext([&] { Need(other).State(other == item ? office::msoButtonDown : office::msoButtonUp); });
    }
    ColorClicked(color);
}

void PopupCommandbars::DockableClicked() {
    vb::ResumeNext([&] {
        // Flips the button's pressed state itself, before the style is read.
        Need(cbcDockable).State(cbcDockable->State() == office::msoButtonDown ? office::msoButtonUp
                                                                            : office::msoButtonDown);
    });
    long style = 0;
    // The style comes from the state read back, not from the flip, so it matches what the button
    // shows: down gives 1 (docked) and up gives 0.
    vb::ResumeNext([&] { style = Need(cbcDockable).State() == office::msoButtonDown ? 1 : 0; });
    const auto owner = Owner();
    if (!owner) return;
    vb::ResumeNext([&] { owner->ChangeStyle(style); });
    // Runs only when an owner exists, after the style change was attempted.
    AfterDockable(*owner);
}

void PopupCommandbars::SetMarker(long Color) {
    const auto items = ColorItems();
    // All eight go up first, so at most one is down once the loop below returns.
    for (const auto& item : items) vb::ResumeNext([&] { Need(item).State(office::msoButtonUp); });
    // Starts at 1, so the Default item is never matched by its Tag; 0 and any value matching no
    // mark fall through to the last line. For example, a Color equal to the third item's Tag puts
    // cbcColorGreen down and returns.
    for (std::size_t i = 1; i < items.size(); ++i) {
        bool equal = false;
        vb::ResumeNext([&] { equal = vb::CLng(Need(items[i]).Tag()) == Color; });
        if (equal) {
            vb::ResumeNext([&] { items[i]->State(office::msoButtonDown); });
            return;
        }
    }
    vb::ResumeNext([&] { Need(cbcColorDefault).State(office::msoButtonDown); });
}

void PopupCommandbars::PopUp(long windowStyle) {
    // Replaces the hourglass the component set before calling.
    win::Screen().MousePointer(win::vbDefault);
    // Dock&able is down only for style 1, the docked style, and up for 0 or anything else.
    vb::ResumeNext([&] { Need(cbcDockable).State(windowStyle == 1 ? office::msoButtonDown : office::msoButtonUp); });
    vb::ResumeNext([&] { Need(cbMain).ShowPopup(); });
}

void PopupCommandbars::DestroyCommandbars() {
    // Each submenu goes right after the items it holds, the bar last.
    for (std::size_t i = 0; i < made_.size(); ++i) {
        const auto& made = made_[i];
        if (std::dynamic_pointer_cast<office::CommandBarPopup>(made.control)) continue;
        vb::ResumeNext([&] { made.control->Delete(); });
        // The submenu goes when the next entry belongs elsewhere or nothing follows, which assumes
        // its items were added one after another.
        const bool lastOfSubmenu = made.parent && (i + 1 == made_.size() || made_[i + 1].parent != made.parent);
        if (lastOfSubmenu) vb::ResumeNext([&] { made.parent->Delete(); });
    }
    // Second pass: submenus with no recorded items, which the first pass never reached, are
    // deleted here; those already gone are skipped through IsDeleted.
    for (const auto& made : made_) {
        if (std::dynamic_pointer_cast<office::CommandBarPopup>(made.control) && !made.control->IsDeleted())
            vb::ResumeNext([&] { made.control->Delete(); });
    }
    if (cbMain) vb::ResumeNext([&] { cbMain->Delete(); });
    // Clearing both records lets a later CreateCommandbars start empty, and it drops the click
    // sinks along with the controls.
    made_.clear();
    sinks_.clear();
}

// --- Faces through the clipboard ---

struct PastedFace::Saved {
    win::ClipboardObject clipboard;
};

// saved_ is built in the initializer, before the body puts a picture on the clipboard, so it holds
// what the user had there.
PastedFace::PastedFace(const std::string& imageKey) : saved_(std::make_unique<Saved>(Saved{win::Clipboard()})) {
    // The hidden form is loaded only for this scope; faces_ keeps it so the destructor unloads the
    // same form.
    const auto faces = std::make_shared<FFake>();
    faces_ = faces;
    vb::ResumeNext([&] { forms::Load(*faces); });
    // The picture under imageKey becomes the clipboard content that every Paste in this scope
    // uses.
    vb::ResumeNext([&] { win::Clipboard().SetData(faces->imgIcons->ListImages().Item(imageKey)->Picture()); });
}

void PastedFace::Paste(const office::CommandBarButtonPtr& button) {
    // May be called for several buttons within one scope; each gets the same picture.
    vb::ResumeNext([&] { Need(button).PasteFace(); });
}

PastedFace::~PastedFace() {
    // Clears the pasted picture first, then unloads the form and writes the saved content back.
    win::Clipboard().Clear();
    vb::ResumeNext([&] { forms::Unload(*faces_); });
    win::Clipboard() = saved_->clipboard;
}

}  // namespace shared
