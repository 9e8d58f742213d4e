#pragma once
// The bordered panel every window of the suite frames its lists and trees with: eight one-pixel
// lines along its edges (four outer, four one pixel further in) whose colours and visibility give
// the border type, on a surface that is transparent or filled.  It holds other controls; after
// each change of size it puts its lines back on its edges, then raises Resize so that the host can
// lay out what it placed on the panel.
#include <memory>
#include <string>

#include "platform/forms/Line.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/UserControl.h"

namespace shared {

// Border types.
inline constexpr long dbBorderNone = 0;
inline constexpr long dbBorderSunken = 1;
inline constexpr long dbBorderRaised = 2;
inline constexpr long dbBorderEtched = 3;
inline constexpr long dbBorderFlatShadow = 4;

// System colours the lines are drawn in.
inline constexpr long kButtonShadow = static_cast<long>(0x80000010);
inline constexpr long kButtonHighlight = static_cast<long>(0x80000014);
inline constexpr long kButtonFace = static_cast<long>(0x8000000F);

class DBPanel : public forms::UserControl {
public:
    DBPanel();

    long BorderType() const { return borderType_; }
    // A value that does not fit 16 bits is not stored: the old border is applied again.
    void BorderType(long value);
    long BackColor() const { return forms::UserControl::BackColor(); }
    void BackColor(long value);
    long BackStyle() const { return forms::UserControl::BackStyle(); }
    void BackStyle(long value);

    // Resize (inherited) is raised after the lines are back on the edges.

    // --- The line elements, for hosts' tests and the renderer ---
    forms::Line& lnTop() const { return *lnTop_; }
    forms::Line& lnLeft() const { return *lnLeft_; }
    forms::Line& lnBottom() const { return *lnBottom_; }
    forms::Line& lnRight() const { return *lnRight_; }
    forms::Line& lnTopE() const { return *lnTopE_; }
    forms::Line& lnLeftE() const { return *lnLeftE_; }
    forms::Line& lnBottomE() const { return *lnBottomE_; }
    forms::Line& lnRightE() const { return *lnRightE_; }

    // Stored settings of a host that keeps them in a property bag.
    void LoadSettings(const forms::PropertyBag& bag) { ReadFrom(bag); }

    // A panel on `host` at (left, top, width, height), inside `container` when one is given, that
    // holds the host's controls, is passed over by Tab and is opaque, with `borderType`.
    static std::shared_ptr<DBPanel> Place(forms::ControlHost& host, const std::string& name, forms::Control* container,
                                          long left, long top, long width, long height, long borderType);

private:
    void ApplyBorder();
    void SetOuterVisible(bool visible);
    void SetInnerVisible(bool visible);
    void SetTopLeftColor(long color);
    void SetBottomRightColor(long color);
    void Relayout();
    void OnInitProperties();
    void OnReadProperties(const forms::PropertyBag& bag);
    void OnWriteProperties(forms::PropertyBag& bag);

    short borderType_ = 1;
    std::shared_ptr<forms::Line> lnTop_, lnLeft_, lnBottom_, lnRight_;
    std::shared_ptr<forms::Line> lnTopE_, lnLeftE_, lnBottomE_, lnRightE_;
    vb::Connection resize_, init_, read_, write_;
};

}  // namespace shared
