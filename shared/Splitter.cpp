/*
 * Lays out a container whose first pane and, in the two-pane style, second pane are found among
 * its contained controls by their tags and placed on both sides of a bar whose position and
 * thickness are 16-bit fields. Every property setter stores its field, reports the change and runs
 * ArrangePanes, which places the panes, moves the three bar controls onto the bar and raises
 * Resize. A drag starts on the bar area's mouse-down, which shows the drag bar; each mouse move
 * places it within limits. The mouse-up hides it and turns its position into the new bar position,
 * or into a new edge of the control itself in a single-pane style, then lays everything out again.
 * The stored-property handlers load and save the same fields through the property bag.
 */
#include "shared/Splitter.h"

#include <cmath>
#include <limits>
#include <variant>

#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/win/Picture.h"

namespace shared {

namespace {

using win::vbCustom;
// The bar's colour: the fill and border of the bar shape, and the control's default background.
constexpr long kSplitterFace = win::vbButtonFace;
// The bar area and the drag bar reach this far beyond the bar on both sides.
constexpr long kMargin = 20;

// Rounds to the nearest integer, halves to the even one, as the language's conversions do.
long RoundEven(double v) {
    // nearbyint rounds in the current rounding mode, which by default is to nearest with halves to
    // even, so 2.5 becomes 2 and 3.5 becomes 4; lrint then yields the long.
    return std::lrint(std::nearbyint(v));
}

// A 16-bit value; error 6 (overflow) when it does not fit.
short Narrow(long v) {
    // The range is -32768 to 32767; throwing leaves the caller's target unchanged, and a caller
    // that wraps the step in vb::ResumeNext skips just that step.
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max()) throw vb::Error(vb::kErrOverflow);
    return static_cast<short>(v);
}

// A sum of 16-bit integers, which overflows as the language's Integer arithmetic does.
long Sum16(long a, long b) {
    // The sum is taken in long first, so 32760 + 30 gives 32790 and throws overflow instead of
    // wrapping round.
    return Narrow(a + b);
}

}  // namespace

Splitter::Splitter() : forms::UserControl("Splitter") {
    // Panes placed inside the splitter become its contained controls, which ArrangePanes searches
    // by tag.
    ControlContainer(true);
    forms::UserControl::Size(kInitialWidth, kInitialHeight);
    // The defaults of the bar's position: the middle of the control as it is first made.
    defaultTop_ = static_cast<short>(RoundEven(kInitialHeight / 2.0));
    defaultLeft_ = static_cast<short>(RoundEven(kInitialWidth / 2.0));

    leftRightCursor_ = win::LoadPicture("SplitterLeftRight", win::Picture::vbPicTypeIcon);
    upDownCursor_ = win::LoadPicture("SplitterUpDown", win::Picture::vbPicTypeIcon);
    // The control's own MouseIcon and the drag bar's MouseIcon hold the two cursors, and
    // ChooseCursor copies one of them to the bar area.
    MouseIcon(leftRightCursor_);

    imgSplitter_ = Add<SplitterBarArea>("imgSplitter");
    imgSplitter_->MousePointer(vbCustom);
    picSplitter_ = Add<forms::PictureBox>("picSplitter");
    picSplitter_->BorderStyle(0);
    picSplitter_->MouseIcon(upDownCursor_);
    // The drag bar stays hidden until a mouse-down on the bar area.
    picSplitter_->Visible(false);
    shpSplitter_ = Add<forms::Shape>("shpSplitter");
    shpSplitter_->FillColor(kSplitterFace);
    shpSplitter_->BorderColor(kSplitterFace);

    ownResize_ = forms::UserControl::Resize.Connect([this] { OnOwnResize(); });
    init_ = InitProperties.Connect([this] { OnInitProperties(); });
    read_ = ReadProperties.Connect([this](const forms::PropertyBag& bag) { OnReadProperties(bag); });
    write_ = WriteProperties.Connect([this](forms::PropertyBag& bag) { OnWriteProperties(bag); });
    // Only the bar area's mouse events are handled; the drag bar and the shape just follow the
    // bar's position.
    down_ = imgSplitter_->MouseDown.Connect([this](int b, int s, float x, float y) { BarMouseDown(b, s, x, y); });
    move_ = imgSplitter_->MouseMove.Connect([this](int b, int s, float x, float y) { BarMouseMove(b, s, x, y); });
    up_ = imgSplitter_->MouseUp.Connect([this](int b, int s, float x, float y) { BarMouseUp(b, s, x, y); });
}

// --- Properties ---

void Splitter::BackColor(long value) {
    forms::UserControl::BackColor(value);
    PropertyChanged("BackColor");
}

void Splitter::Enabled(bool value) {
    forms::UserControl::Enabled(value);
    PropertyChanged("Enabled");
}

void Splitter::BorderStyle(long value) {
    // Narrow throws before the base setter runs, so an out-of-range value changes nothing and
    // reports no change.
    forms::UserControl::BorderStyle(Narrow(value));
    PropertyChanged("BorderStyle");
    ArrangePanes();
}

void Splitter::Refresh() {
    forms::Control::Refresh();
    // Every refresh also reruns the layout and so raises Resize.
    ArrangePanes();
}

void Splitter::SetField(short& field, long value, const char* name) {
    // Narrow runs before the store and is not wrapped in vb::ResumeNext, so an out-of-range value
    // leaves the field as it was and the overflow reaches the caller.
    field = Narrow(value);
    PropertyChanged(name);
    ArrangePanes();
}

void Splitter::MinHorizontalSize(long value) { SetField(minHorizontalSize_, value, "MinHorizontalSize"); }
void Splitter::MinVerticalSize(long value) { SetField(minVerticalSize_, value, "MinVerticalSize"); }
void Splitter::SplitterHeight(long value) { SetField(splitterHeight_, value, "SplitterHeight"); }
void Splitter::SplitterWidth(long value) { SetField(splitterWidth_, value, "SplitterWidth"); }
void Splitter::SplitterTop(long value) { SetField(splitterTop_, value, "SplitterTop"); }
void Splitter::SplitterLeft(long value) { SetField(splitterLeft_, value, "SplitterLeft"); }

void Splitter::Style(long value) {
    style_ = value;
    PropertyChanged("Style");
    // A single-pane style forces the orientation its bar needs: top and bottom styles horizontal,
    // left and right vertical; TwoPanes keeps whatever orientation was set.
    if (value == SinglePaneTop || value == SinglePaneBottom) {
        orientation_ = 0;
        ChooseCursor();
    } else if (value == SinglePaneLeft || value == SinglePaneRight) {
        orientation_ = 1;
        ChooseCursor();
    }
    // The left position is kept from the edges by the vertical minimum and the top one by the
    // horizontal minimum here, the other way round from a drag; stored designs rely on it.
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    if (splitterLeft_ < minVerticalSize_) splitterLeft_ = minVerticalSize_;
    // Example: ScaleWidth 3000 and a vertical minimum of 300 keep the left between 300 and 2700;
    // when the upper bound does not fit 16 bits the clamp is skipped and the left stays as it was.
    if (w - minVerticalSize_ < splitterLeft_) vb::ResumeNext([&] { splitterLeft_ = Narrow(RoundEven(w - minVerticalSize_)); });
    if (splitterTop_ < minHorizontalSize_) splitterTop_ = minHorizontalSize_;
    if (h - minHorizontalSize_ < splitterTop_) vb::ResumeNext([&] { splitterTop_ = Narrow(RoundEven(h - minHorizontalSize_)); });
    ArrangePanes();
}

void Splitter::SplitterOrientation(long value) {
    // With two panes any orientation is accepted; a single-pane style refuses the 0 or 1 that
    // contradicts its edge, with a message and no change reported.
    if (style_ != TwoPanes) {
        if (value == 0 && (style_ == SinglePaneLeft || style_ == SinglePaneRight)) {
            forms::MsgBox("Cannot Set Orientation to Horizontal while the Style property is set to vbSinglePaneLeft or "
                          "vbuSinglePaneRight",
                          forms::vbOKOnly, "vbuSplitter");
            return;
        }
        if (value == 1 && (style_ == SinglePaneTop || style_ == SinglePaneBottom)) {
            forms::MsgBox("Cannot Set Orientation to Vertical while the Style property is set to vbSinglePaneTop or "
                          "vbuSinglePaneBottom",
                          forms::vbOKOnly, "vbuSplitter");
            return;
        }
    }
    // An out-of-range value leaves the orientation unchanged, but the change is still reported and
    // the layout still runs.
    vb::ResumeNext([&] { orientation_ = Narrow(value); });
    PropertyChanged("SplitterOrientation");
    ChooseCursor();
    ArrangePanes();
}

void Splitter::ChooseCursor() {
    // A vertical bar gets the left-right cursor held as the control's MouseIcon, a horizontal one
    // the up-down cursor held on the drag bar.
    imgSplitter_->MouseIcon(Vertical() ? MouseIcon() : picSplitter_->MouseIcon());
}

// --- Layout ---

void Splitter::OnOwnResize() {
    Resize.Raise();
    ArrangePanes();
}

void Splitter::ArrangePanes() {
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    const long outerWidth = Width();
    const long outerHeight = Height();
    const double bh = splitterHeight_;
    const double bw = splitterWidth_;
    double x0 = 0;
    double y0 = 0;

    // In the left and top styles the bar sits at the leading edge and the pane starts past it; in
    // the right and bottom styles the bar is put at the outer size less its thickness. Example:
    // outer width 3000 and bar width 30 in the right style set the left to 2970.
    switch (style_) {
        case SinglePaneLeft:
            splitterLeft_ = 0;
            x0 = bw;
            break;
        case SinglePaneTop:
            splitterTop_ = 0;
            y0 = bh;
            break;
        case SinglePaneRight: vb::ResumeNext([&] { splitterLeft_ = Narrow(outerWidth - splitterWidth_); }); break;
        case SinglePaneBottom: vb::ResumeNext([&] { splitterTop_ = Narrow(outerHeight - splitterHeight_); }); break;
        default: break;
    }
    const double t = splitterTop_;
    const double l = splitterLeft_;

    forms::Control* first = nullptr;
    forms::Control* second = nullptr;
    // Controls with empty tags are skipped; the first control tagged "Pane0" and the first tagged
    // "Pane1" are taken, and the loop ends once both are found.
    for (auto* c : ContainedControls()) {
        if (c->Tag().empty()) continue;
        if (!first && c->Tag() == "Pane0") first = c;
        if (!second && c->Tag() == "Pane1") second = c;
        if (first && second) break;
    }

    // Each assignment is a step of its own: a pane that refuses one value keeps the others.
    if (first) {
        vb::ResumeNext([&] { first->Top(RoundEven(y0)); });
        vb::ResumeNext([&] { first->Left(RoundEven(x0)); });
        if (!Vertical()) {
            vb::ResumeNext([&] { first->Width(RoundEven(w)); });
            // The first pane ends half a bar thickness before the bar's position. Example: two
            // horizontal panes with ScaleHeight 2000, top 1000 and bar height 30 give the first
            // pane a height of 985, the second a top of 1030 and a height of 970. In the top style
            // the pane starts below the bar at 30 and takes the height less 30.
            vb::ResumeNext([&] { first->Height(RoundEven(style_ == SinglePaneTop ? h - bh : t - bh / 2)); });
        } else {
            vb::ResumeNext([&] { first->Width(RoundEven(style_ == SinglePaneLeft ? w - bw : l - bw / 2)); });
            vb::ResumeNext([&] { first->Height(RoundEven(h)); });
        }
    }
    // Single-pane styles leave the second pane where it is.
    if (second && style_ == TwoPanes) {
        if (!Vertical()) {
            vb::ResumeNext([&] { second->Top(Sum16(splitterTop_, splitterHeight_)); });
            vb::ResumeNext([&] { second->Left(0); });
            vb::ResumeNext([&] { second->Width(RoundEven(w)); });
            vb::ResumeNext([&] { second->Height(RoundEven(h - t - bh)); });
        } else {
            vb::ResumeNext([&] { second->Top(0); });
            vb::ResumeNext([&] { second->Left(Sum16(splitterLeft_, splitterWidth_)); });
            vb::ResumeNext([&] { second->Width(RoundEven(w - l - bw)); });
            vb::ResumeNext([&] { second->Height(RoundEven(h)); });
        }
    }

    for (forms::Control* bar : {static_cast<forms::Control*>(imgSplitter_.get()),
                                static_cast<forms::Control*>(picSplitter_.get()),
                                static_cast<forms::Control*>(shpSplitter_.get())}) {
        vb::ResumeNext([&] {
            if (!Vertical()) {
                // Each bar control reaches kMargin beyond the bar on both sides: a top of 1000 and
                // a height of 30 put them at 980 with height 70, so the bar area catches the mouse
                // a little outside the visible bar.
                bar->Move(0, Sum16(splitterTop_, -kMargin), RoundEven(w), Sum16(splitterHeight_, 2 * kMargin));
            } else {
                bar->Move(Sum16(splitterLeft_, -kMargin), 0, Sum16(splitterWidth_, 2 * kMargin), RoundEven(h));
            }
        });
    }
    // ZOrder(0) brings the drag bar in front of the panes so it stays visible over them while
    // shown.
    vb::ResumeNext([&] { picSplitter_->ZOrder(0); });
    Resize.Raise();
}

// --- Drag ---

long Splitter::DragBarPosition() const {
    // The position along the drag axis: Left for a vertical bar, Top for a horizontal one.
    const long local = Vertical() ? picSplitter_->Left() : picSplitter_->Top();
    if (!dragInParent_) return local;
    return local + (Vertical() ? Left() : Top());
}

void Splitter::PlaceDragBar(long position) {
    // During a single-pane drag the drag bar lives in the parent's coordinates; it is kept in this
    // control's window at the same place on the screen, which may lie outside the control.
    const long local = dragInParent_ ? position - (Vertical() ? Left() : Top()) : position;
    if (Vertical())
        picSplitter_->Left(local);
    else
        picSplitter_->Top(local);
}

long Splitter::ParentOuterWidth() const {
    // The parent's outer size comes from a form or a control host; any other host gives 0.
    if (const auto* form = dynamic_cast<const forms::Form*>(Host())) return form->Width();
    if (const auto* c = dynamic_cast<const forms::Control*>(Host())) return c->Width();
    return 0;
}

long Splitter::ParentOuterHeight() const {
    if (const auto* form = dynamic_cast<const forms::Form*>(Host())) return form->Height();
    if (const auto* c = dynamic_cast<const forms::Control*>(Host())) return c->Height();
    return 0;
}

void Splitter::BarMouseDown(int /*button*/, int /*shift*/, float x, float y) {
    picSplitter_->Visible(true);
    // The press point inside the bar area; moves are measured from it so the bar does not jump to
    // the pointer.
    dragStartX_ = Narrow(RoundEven(x));
    dragStartY_ = Narrow(RoundEven(y));
    dragging_ = true;
    // Every single-pane style drags in the parent's coordinates, because the drop moves the
    // control's own edge.
    dragInParent_ = style_ != TwoPanes;
    if (dragInParent_) {
        // Across the drag the drag bar lines up with the control in the parent; along it, it
        // starts where a move of no distance puts it.
        if (Vertical())
            picSplitter_->Top(0);
        else
            picSplitter_->Left(0);
        // A first move at the press point places the drag bar at once, clamped like any later
        // move.
        MoveDragBar(x, y);
    }
}

void Splitter::BarMouseMove(int /*button*/, int /*shift*/, float x, float y) {
    // Moves without a press on the bar area are ignored.
    if (!dragging_) return;
    MoveDragBar(x, y);
}

void Splitter::MoveDragBar(float x, float y) {
    const forms::Control& area = *imgSplitter_;
    if (!dragInParent_) {
        if (!Vertical()) {
            // The drag bar follows the bar area's own top plus the pointer's travel since the
            // press. Example: with the bar at 1000 the area's top is 980; a press at y 35 and a
            // move to y 135 put the drag bar at 1080, and the drop makes the bar 1100. The
            // horizontal drag is bounded by the vertical minimum from both ends of ScaleHeight.
            const long e = RoundEven(area.Top() + static_cast<double>(y) - dragStartY_);
            const double limit = static_cast<double>(ScaleHeight()) - minVerticalSize_;
            if (e < minVerticalSize_)
                PlaceDragBar(minVerticalSize_);
            else if (e > limit)
                PlaceDragBar(RoundEven(limit));
            else
                PlaceDragBar(e);
        } else {
            const long e = RoundEven(area.Left() + static_cast<double>(x) - dragStartX_);
            const double limit = static_cast<double>(ScaleWidth()) - minHorizontalSize_;
            if (e < minHorizontalSize_)
                PlaceDragBar(minHorizontalSize_);
            else if (e > limit)
                PlaceDragBar(RoundEven(limit));
            else
                PlaceDragBar(e);
        }
        return;
    }
    long e = 0;
    long lower = 0;
    long upper = 0;
    if (!Vertical()) {
        // In the parent the control's own top is added. The top style lets the bar go up to the
        // parent's top and down to the vertical minimum above the control's bottom; the other
        // styles keep it at least that minimum below the control's top and 480 above the parent's
        // outer height.
        e = RoundEven(Top() + area.Top() + static_cast<double>(y) - dragStartY_);
        if (style_ == SinglePaneTop) {
            lower = 0;
            upper = Top() + Height() - minVerticalSize_;
        } else {
            lower = Top() + minVerticalSize_;
            upper = ParentOuterHeight() - 480;
        }
    } else {
        e = RoundEven(Left() + area.Left() + static_cast<double>(x) - dragStartX_);
        if (style_ == SinglePaneLeft) {
            lower = 0;
            upper = Left() + Width() - minHorizontalSize_;
        } else {
            lower = Left() + minHorizontalSize_;
            upper = ParentOuterWidth() - 240;
        }
    }
    // The position is clamped to lower and upper in parent coordinates, and PlaceDragBar turns it
    // back into this control's coordinates.
    PlaceDragBar(e < lower ? lower : (e > upper ? upper : e));
}

void Splitter::BarMouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
    if (!dragging_) return;
    picSplitter_->Visible(false);
    dragging_ = false;
    // Where the bar lies when the bar area ends up exactly over the dropped drag bar.
    const long p = DragBarPosition() + kMargin;
    const bool inParent = dragInParent_;
    dragInParent_ = false;
    if (!inParent) {
        if (!Vertical()) {
            vb::ResumeNext([&] { splitterTop_ = Narrow(p); });
            // The drop is clamped again at both ends: ScaleHeight 2000 and a vertical minimum of
            // 300 keep the top between 300 and 1700.
            if (splitterTop_ < minVerticalSize_) splitterTop_ = minVerticalSize_;
            if (ScaleHeight() - splitterTop_ < minVerticalSize_)
                vb::ResumeNext([&] { splitterTop_ = Narrow(RoundEven(static_cast<double>(ScaleHeight()) - minVerticalSize_)); });
        } else {
            vb::ResumeNext([&] { splitterLeft_ = Narrow(p); });
            if (splitterLeft_ < minHorizontalSize_) splitterLeft_ = minHorizontalSize_;
            if (ScaleWidth() - splitterLeft_ < minHorizontalSize_)
                vb::ResumeNext([&] { splitterLeft_ = Narrow(RoundEven(static_cast<double>(ScaleWidth()) - minHorizontalSize_)); });
        }
    } else if (!Vertical()) {
        if (style_ == SinglePaneBottom) {
            // Bottom style: the drop, turned into this control's coordinates, becomes the bar's
            // top and the control ends under it. Example: top 1000, height 2000 and a drop at 2500
            // give a bar top of 1500 and a height of 1530, and ArrangePanes then puts the bar at
            // 1530 - 30 = 1500.
            vb::ResumeNext([&] { splitterTop_ = Narrow(p - Top()); });
            vb::ResumeNext([&] { Height(Sum16(splitterTop_, splitterHeight_)); });
        } else {
            const long oldTop = Top();
            vb::ResumeNext([&] {
                // Top style: the control's top moves to the drop and its height changes by the
                // same amount, so its bottom stays put. Example: top 1000, height 2000 and a drop
                // at 800 give top 800 and height 2200.
                Move(Left(), p, Width(), Height() + (oldTop - p));
            });
        }
    } else {
        if (style_ == SinglePaneRight) {
            vb::ResumeNext([&] { splitterLeft_ = Narrow(p - Left()); });
            vb::ResumeNext([&] { Width(Sum16(splitterLeft_, splitterWidth_)); });
        } else {
            const long oldLeft = Left();
            // Left style: the left edge moves to the drop and the width changes by the same
            // amount, so the right edge stays put.
            vb::ResumeNext([&] { Move(p, Top(), Width() + (oldLeft - p), Height()); });
        }
    }
    ArrangePanes();
}

// --- Stored properties ---

void Splitter::OnInitProperties() {
    // OnReadProperties falls back to these same values for keys a stored design lacks.
    forms::UserControl::BackColor(kSplitterFace);
    forms::UserControl::Enabled(true);
    forms::UserControl::BorderStyle(0);
    style_ = TwoPanes;
    minHorizontalSize_ = 300;
    minVerticalSize_ = 300;
    splitterHeight_ = 30;
    splitterWidth_ = 30;
    splitterTop_ = defaultTop_;
    splitterLeft_ = defaultLeft_;
    orientation_ = 0;
}

void Splitter::OnReadProperties(const forms::PropertyBag& bag) {
    // Each key is read in its own step: a missing key gives its fallback, and a value that cannot
    // be read or does not fit 16 bits leaves the field as it was while the other keys still load.
    auto read16 = [&](const char* key, short fallback, short& field) {
        vb::ResumeNext(
            [&] { field = Narrow(forms::PropertyLong(bag.ReadProperty(key, static_cast<long>(fallback)))); });
    };
    vb::ResumeNext([&] {
        forms::UserControl::BackColor(forms::PropertyLong(bag.ReadProperty("BackColor", kSplitterFace)));
    });
    vb::ResumeNext(
        [&] { forms::UserControl::Enabled(forms::PropertyBool(bag.ReadProperty("Enabled", true))); });
    vb::ResumeNext([&] {
        forms::UserControl::BorderStyle(Narrow(forms::PropertyLong(bag.ReadProperty("BorderStyle", 0L))));
    });
    vb::ResumeNext([&] { style_ = forms::PropertyLong(bag.ReadProperty("Style", 0L)); });
    read16("MinHorizontalSize", 300, minHorizontalSize_);
    read16("MinVerticalSize", 300, minVerticalSize_);
    read16("SplitterHeight", 30, splitterHeight_);
    read16("SplitterWidth", 30, splitterWidth_);
    read16("SplitterTop", defaultTop_, splitterTop_);
    read16("SplitterLeft", defaultLeft_, splitterLeft_);
    read16("SplitterOrientation", 0, orientation_);
    // There is no designer here: the design-time marker of the bar is never shown.
    shpSplitter_->Visible(false);
    // The loaded orientation picks the bar area's cursor; the layout is not rerun here.
    ChooseCursor();
}

void Splitter::OnWriteProperties(forms::PropertyBag& bag) {
    // The third argument of each write is the default, and a value equal to it is left out of the
    // bag.
    bag.WriteProperty("BackColor", forms::UserControl::BackColor(), kSplitterFace);
    bag.WriteProperty("Enabled", forms::Control::Enabled(), true);
    bag.WriteProperty("BorderStyle", static_cast<long>(forms::UserControl::BorderStyle()), 0L);
    // "Style" is written whatever its value: a default of another type never equals it.
    bag.WriteProperty("Style", style_, std::string());
    bag.WriteProperty("MinHorizontalSize", static_cast<long>(minHorizontalSize_), 300L);
    bag.WriteProperty("MinVerticalSize", static_cast<long>(minVerticalSize_), 300L);
    bag.WriteProperty("SplitterHeight", static_cast<long>(splitterHeight_), 30L);
    bag.WriteProperty("SplitterWidth", static_cast<long>(splitterWidth_), 30L);
    bag.WriteProperty("SplitterTop", static_cast<long>(splitterTop_), 0L);
    bag.WriteProperty("SplitterLeft", static_cast<long>(splitterLeft_), 0L);
    bag.WriteProperty("SplitterOrientation", static_cast<long>(orientation_), 0L);
}

}  // namespace shared
