/*
 * Declares a status bar whose Style chooses between one simple text and a keyed list of panels;
 * panels are shared pointers kept in a KeyedList.
 */
#pragma once
// A status bar: one simple text (Style 1) or panels (Style 0).
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ItemRef.h"
#include "platform/forms/KeyedList.h"

namespace forms {

inline constexpr int sbrNormal = 0;
inline constexpr int sbrSimple = 1;

class Panel : public KeyedEntry {
public:
    float Width() const { return width_; }
    void Width(float v) { width_ = v; }

private:
    // StatusBar sets a new panel's key and text, and KeyedList<Panel> is a friend so it can reach
    // the panel's private members too.
    friend class StatusBar;
    friend class KeyedList<Panel>;
    float width_ = 1440;
};
using PanelPtr = std::shared_ptr<Panel>;

class StatusBar : public Control {
public:
    StatusBar() : Control("StatusBar", "StatusBar20WndClass") {}
    const std::string& SimpleText() const { return simpleText_; }
    void SimpleText(const std::string& v) { simpleText_ = v; }
    int Style() const { return style_; }
    void Style(int v) { style_ = v; }
    // Panels(i) / Panels(key); index 0 appends.
    PanelPtr AddPanel(long index = 0, const std::string& key = "", const std::string& text = "");
    // An index or key that matches no panel is handled by the KeyedList's Item.
    PanelPtr Panels(const ItemRef& ref) const;
    long PanelCount() const { return panels_.Count(); }
    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderValue() const override;

private:
    std::string simpleText_;
    // A new bar starts in normal style and shows its panels.
    int style_ = sbrNormal;
    KeyedList<Panel> panels_;
};

}  // namespace forms
