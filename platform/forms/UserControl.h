#pragma once
// A user control: a control sited on a form (or on another host) that holds controls of its own.
// Its events are its own vb::Event members, raised with Raise (the language's RaiseEvent).
// Design-time properties travel in a PropertyBag: InitNew raises InitProperties for a new
// instance, ReadFrom raises ReadProperties, SaveTo raises WriteProperties; PropertyChanged marks
// a property as changed so the designer saves it.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ControlHost.h"
#include "platform/forms/PropertyBag.h"

namespace forms {

class UserControl : public Control, public ControlHost {
public:
    UserControl();
    explicit UserControl(std::string typeName);

    // No frame: the inner size is the outer one.
    long ScaleWidth() const { return Width(); }
    long ScaleHeight() const { return Height(); }

    win::HWND HostWindow() const override { return hWnd(); }
    bool HostLoaded() const override { return hWnd() != 0; }
    ControlHost* TopHost() override { return Host() ? Host()->TopHost() : this; }
    // ControlContainer: the form may place its own controls inside (their Container is this
    // control); ContainedControls lists them in the form's order.
    bool ControlContainer() const { return controlContainer_; }
    void ControlContainer(bool v) { controlContainer_ = v; }
    bool IsContainer() const override { return controlContainer_; }
    std::vector<Control*> ContainedControls() const;
    // The surface: background colour (an OLE colour; system colours have the top bit set),
    // 0 transparent / 1 opaque, border 0 none / 1 fixed single.
    long BackColor() const { return backColor_; }
    void BackColor(long v) { backColor_ = v; }
    int BackStyle() const { return backStyle_; }
    void BackStyle(int v) { backStyle_ = v; }
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int v) { borderStyle_ = v; }
    // `Size w, h` of the language: sizes the control where it stands (whole twips, rounded).
    void Size(float width, float height) { Move(Left(), Top(), std::lround(width), std::lround(height)); }
    bool CanHaveFocus() const override { return true; }
    void Visible(bool v) override;
    using Control::Visible;

    void InitNew();
    void ReadFrom(const PropertyBag& bag);
    void SaveTo(PropertyBag& bag);
    void PropertyChanged(const std::string& name) { changed_.insert(name); }
    const std::set<std::string>& ChangedProperties() const { return changed_; }

    vb::Event<> Initialize;
    vb::Event<> InitProperties;
    vb::Event<const PropertyBag&> ReadProperties;
    vb::Event<PropertyBag&> WriteProperties;
    vb::Event<> Resize;
    vb::Event<> Show;
    vb::Event<> Hide;
    vb::Event<> Terminate;

    std::string Render(int indent = 0) const override;

protected:
    // A control inside asks the user control, then the form it is sited on.
    long HostHelpContext() const override {
        if (HelpContextID() != 0 || !Host()) return HelpContextID();
        return Host()->HelpContextOf(*this);
    }
    const StdFont* HostFont() const override { return &Font(); }
    void OnWindowCreated() override;
    void OnSize() override { Resize.Raise(); }

private:
    bool initialized_ = false;
    bool controlContainer_ = false;
    long backColor_ = 0x8000000F;  // the button face
    int backStyle_ = 1;
    int borderStyle_ = 0;
    std::set<std::string> changed_;
};

}  // namespace forms
