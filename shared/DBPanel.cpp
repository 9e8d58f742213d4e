/*
 * Draws a configurable border with eight line controls and stores its settings in the host's
 * property bag. The constructor adds the lines, then connects Resize to Relayout, which puts each
 * line on its edge, and connects the property events to the load, save and default handlers. The
 * border type is kept as a 16-bit value; ApplyBorder maps it to which lines show and in which
 * colours. The BorderType, BackColor and BackStyle setters report PropertyChanged so the host
 * knows to save them; loading writes through the base setters and reports nothing.
 */
#include "shared/DBPanel.h"

#include <limits>
#include <variant>

#include "platform/vb/Error.h"

namespace shared {

DBPanel::DBPanel() : forms::UserControl("DBPanel") {
    // Adds a named line with its colour and visibility and returns it for the member.
    auto line = [&](const char* name, long color, bool visible) {
        auto l = Add<forms::Line>(name);
        l->BorderColor(color);
        l->Visible(visible);
        return l;
    };
    // Outer lines start in the sunken colours, matching the initial borderType_ of 1; the inner
    // ones start hidden.
    lnTop_ = line("lnTop", kButtonShadow, true);
    lnLeft_ = line("lnLeft", kButtonShadow, true);
    lnBottom_ = line("lnBottom", kButtonHighlight, true);
    lnRight_ = line("lnRight", kButtonHighlight, true);
    lnTopE_ = line("lnTopE", kButtonHighlight, false);
    lnLeftE_ = line("lnLeftE", kButtonHighlight, false);
    lnBottomE_ = line("lnBottomE", kButtonShadow, false);
    lnRightE_ = line("lnRightE", kButtonShadow, false);
    // Connected first, so the host's handlers of Resize find the lines already in place.
    resize_ = Resize.Connect([this] { Relayout(); });
    // InitProperties applies to a newly placed panel, ReadProperties to one loaded with stored
    // settings.
    init_ = InitProperties.Connect([this] { OnInitProperties(); });
    read_ = ReadProperties.Connect([this](const forms::PropertyBag& bag) { OnReadProperties(bag); });
    write_ = WriteProperties.Connect([this](forms::PropertyBag& bag) { OnWriteProperties(bag); });
}

std::shared_ptr<DBPanel> DBPanel::Place(forms::ControlHost& host, const std::string& name, forms::Control* container,
                                        long left, long top, long width, long height, long borderType) {
    auto panel = host.Add<DBPanel>(name, -1, container);
    // Lets the host put its own controls inside the panel.
    panel->ControlContainer(true);
    panel->TabStop(false);
    panel->BorderType(borderType);
    panel->BackStyle(1);
    panel->Move(left, top, width, height);
    return panel;
}

void DBPanel::BorderType(long value) {
    // A value outside the 16-bit range (70000, say) is dropped, but the old border is still
    // applied and the property still marked changed.
    if (value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max()) {
        borderType_ = static_cast<short>(value);
    }
    ApplyBorder();
    PropertyChanged("BorderType");
}

void DBPanel::BackColor(long value) {
    forms::UserControl::BackColor(value);
    PropertyChanged("BackColor");
}

void DBPanel::BackStyle(long value) {
    forms::UserControl::BackStyle(static_cast<short>(value));
    PropertyChanged("BackStyle");
}

void DBPanel::ApplyBorder() {
    switch (borderType_) {
        case dbBorderNone:
            SetOuterVisible(false);
            SetInnerVisible(false);
            break;
        case dbBorderSunken:
            SetOuterVisible(true);
            SetTopLeftColor(kButtonShadow);
            SetBottomRightColor(kButtonHighlight);
            SetInnerVisible(false);
            break;
        case dbBorderFlatShadow:
            SetOuterVisible(true);
            SetTopLeftColor(kButtonShadow);
            SetBottomRightColor(kButtonShadow);
            SetInnerVisible(false);
            break;
        case dbBorderRaised:
            SetOuterVisible(true);
            SetTopLeftColor(kButtonHighlight);
            SetBottomRightColor(kButtonShadow);
            SetInnerVisible(false);
            break;
        // Etched is sunken plus the inner lines, whose colours are set once in the constructor and
        // never changed here.
        case dbBorderEtched:
            SetOuterVisible(true);
            SetTopLeftColor(kButtonShadow);
            SetBottomRightColor(kButtonHighlight);
            SetInnerVisible(true);
            break;
        default: break;  // a type without a look keeps the last one on screen
    }
}

void DBPanel::SetOuterVisible(bool visible) {
    for (const auto& l : {lnTop_, lnBottom_, lnLeft_, lnRight_}) l->Visible(visible);
}

void DBPanel::SetInnerVisible(bool visible) {
    for (const auto& l : {lnTopE_, lnBottomE_, lnLeftE_, lnRightE_}) l->Visible(visible);
}

void DBPanel::SetTopLeftColor(long color) {
    lnTop_->BorderColor(color);
    lnLeft_->BorderColor(color);
}

void DBPanel::SetBottomRightColor(long color) {
    lnBottom_->BorderColor(color);
    lnRight_->BorderColor(color);
}

void DBPanel::Relayout() {
    // The lines are placed in the panel's scale units; the inner lines sit 15 or 30 units in. For
    // a width of 1500 and a height of 600, lnRight lies at x = 1485, lnRightE at x = 1470, and
    // lnBottom at y = 585.
    const long w = ScaleWidth();
    const long h = ScaleHeight();
    auto place = [](forms::Line& l, long x1, long y1, long x2, long y2) {
        l.X1(x1);
        l.Y1(y1);
        l.X2(x2);
        l.Y2(y2);
    };
    place(*lnTop_, 0, 0, w, 0);
    place(*lnTopE_, 15, 15, w - 30, 15);
    place(*lnBottom_, 0, h - 15, w, h - 15);
    place(*lnBottomE_, 15, h - 30, w - 15, h - 30);
    place(*lnLeft_, 0, 0, 0, h);
    place(*lnLeftE_, 15, 15, 15, h - 30);
    place(*lnRight_, w - 15, 0, w - 15, h);
    place(*lnRightE_, w - 30, 15, w - 30, h - 30);
}

void DBPanel::OnInitProperties() {
    // A new panel starts sunken whatever border the lines last showed.
    borderType_ = dbBorderSunken;
    ApplyBorder();
}

void DBPanel::OnReadProperties(const forms::PropertyBag& bag) {
    // A stored value the language cannot convert leaves what the panel had.
    vb::ResumeNext([&] {
        // The default 1 (sunken) matches the one written below, so a sunken border stored as the
        // default reads back the same.
        const long type = forms::PropertyLong(bag.ReadProperty("BorderType", 1L));
        if (type >= std::numeric_limits<short>::min() && type <= std::numeric_limits<short>::max())
            borderType_ = static_cast<short>(type);
    });
    // Runs even when the read failed, so the lines show the border the panel keeps.
    ApplyBorder();
    vb::ResumeNext([&] {
        // The base setters are used so that loading does not report PropertyChanged.
        forms::UserControl::BackColor(forms::PropertyLong(bag.ReadProperty("BackColor", kButtonFace)));
    });
    vb::ResumeNext([&] {
        forms::UserControl::BackStyle(
            static_cast<int>(forms::PropertyLong(bag.ReadProperty("BackStyle", 0L))));
    });
}

void DBPanel::OnWriteProperties(forms::PropertyBag& bag) {
    // Each default given here matches the one given when reading, so a value left at its default
    // comes back unchanged on the next load.
    bag.WriteProperty("BorderType", static_cast<long>(borderType_), 1L);
    bag.WriteProperty("BackColor", forms::UserControl::BackColor(), kButtonFace);
    bag.WriteProperty("BackStyle", static_cast<long>(forms::UserControl::BackStyle()), 0L);
}

}  // namespace shared
