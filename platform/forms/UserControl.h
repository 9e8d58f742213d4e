#pragma once
// A user control: a control sited on a form (or on another host) that holds controls of its own.
// Its events are its own vb::Event members, raised with Raise (the language's RaiseEvent).
// Design-time properties travel in a PropertyBag: InitNew raises InitProperties for a new
// instance, ReadFrom raises ReadProperties, SaveTo raises WriteProperties; PropertyChanged marks
// a property as changed so the designer saves it.
#include <set>
#include <string>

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
    bool IsContainer() const override { return false; }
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
    void OnWindowCreated() override;
    void OnSize() override { Resize.Raise(); }

private:
    bool initialized_ = false;
    std::set<std::string> changed_;
};

}  // namespace forms
