#pragma once
// The two-pane container of the code database and macro definitions windows.  The host places its
// two panes inside the splitter and tags them "Pane0" and "Pane1"; every layout finds them again,
// places them on both sides of the bar and lays the bar out between them.  Four single-pane styles
// show only the first pane, with the bar along one edge; dragging that bar moves the control's own
// edge inside its parent.
//
// Positions and thicknesses are 16-bit twips, as the stored window designs hold them.  A layout
// step that overflows 16 bits or that a pane refuses is skipped and the rest of the layout goes on.
#include <memory>

#include "platform/forms/PictureBox.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/Shape.h"
#include "platform/forms/UserControl.h"
#include "platform/vb/Event.h"

namespace shared {

// Style values.
inline constexpr long TwoPanes = 0;
inline constexpr long SinglePaneLeft = 1;
inline constexpr long SinglePaneTop = 2;
inline constexpr long SinglePaneRight = 3;
inline constexpr long SinglePaneBottom = 4;

// The windowless hit region of the bar: it receives the drag's mouse events and shows the cursor.
class SplitterBarArea : public forms::Control {
public:
    SplitterBarArea() : forms::Control("Image", "ThunderImage") {}
    bool CanHaveFocus() const override { return false; }
};

class Splitter : public forms::UserControl {
public:
    // The size of a control before its host sizes it.
    static constexpr long kInitialWidth = 3150;
    static constexpr long kInitialHeight = 2625;
    static constexpr long kBarColor = 0x00404040;

    Splitter();

    // --- Public members in interface order ---
    long BackColor() const { return forms::UserControl::BackColor(); }
    void BackColor(long value);
    bool Enabled() const { return forms::Control::Enabled(); }
    void Enabled(bool value) override;
    long BorderStyle() const { return forms::UserControl::BorderStyle(); }
    void BorderStyle(long value);
    void Refresh();
    void Size(float width, float height) { forms::UserControl::Size(width, height); }
    long Style() const { return style_; }
    void Style(long value);
    long MinHorizontalSize() const { return minHorizontalSize_; }
    void MinHorizontalSize(long value);
    long MinVerticalSize() const { return minVerticalSize_; }
    void MinVerticalSize(long value);
    long SplitterHeight() const { return splitterHeight_; }
    void SplitterHeight(long value);
    long SplitterWidth() const { return splitterWidth_; }
    void SplitterWidth(long value);
    long SplitterTop() const { return splitterTop_; }
    void SplitterTop(long value);
    long SplitterLeft() const { return splitterLeft_; }
    void SplitterLeft(long value);
    long SplitterOrientation() const { return orientation_; }
    void SplitterOrientation(long value);

    // Raised at the end of every layout, and once more at the start of the control's own resize.
    // (The inherited UserControl::Resize is the control's own resize notification.)
    vb::Event<> Resize;

    // --- The parts, for the hosts' tests and the renderer ---
    SplitterBarArea& imgSplitter() const { return *imgSplitter_; }
    forms::PictureBox& picSplitter() const { return *picSplitter_; }
    forms::Shape& shpSplitter() const { return *shpSplitter_; }
    bool Dragging() const { return dragging_; }

    // Lays the panes and the bar out (the layout every setter and resize runs).
    void ArrangePanes();

private:
    void OnOwnResize();
    void OnInitProperties();
    void OnReadProperties(const forms::PropertyBag& bag);
    void OnWriteProperties(forms::PropertyBag& bag);
    void ChooseCursor();
    bool Vertical() const { return orientation_ != 0; }
    void SetField(short& field, long value, const char* name);

    void BarMouseDown(int button, int shift, float x, float y);
    void BarMouseMove(int button, int shift, float x, float y);
    void BarMouseUp(int button, int shift, float x, float y);
    void MoveDragBar(float x, float y);
    // The drag bar's place along the drag: in the control while two panes are shown, in the parent
    // window during a single-pane drag.
    long DragBarPosition() const;
    void PlaceDragBar(long position);
    long ParentOuterWidth() const;
    long ParentOuterHeight() const;

    std::shared_ptr<SplitterBarArea> imgSplitter_;
    std::shared_ptr<forms::PictureBox> picSplitter_;
    std::shared_ptr<forms::Shape> shpSplitter_;
    win::PicturePtr leftRightCursor_;
    win::PicturePtr upDownCursor_;

    long style_ = TwoPanes;
    short orientation_ = 0;
    short splitterTop_ = 0;
    short splitterLeft_ = 0;
    short splitterHeight_ = 30;
    short splitterWidth_ = 30;
    short minVerticalSize_ = 300;
    short minHorizontalSize_ = 300;
    short defaultTop_ = 0;
    short defaultLeft_ = 0;
    short dragStartX_ = 0;
    short dragStartY_ = 0;
    bool dragging_ = false;
    bool dragInParent_ = false;
    vb::Connection ownResize_, init_, read_, write_, down_, move_, up_;
};

}  // namespace shared
