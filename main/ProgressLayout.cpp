/*
 * Builds the shared parts of a progress window. LayOutProgressWindow fixes the frame, font and
 * client size, and AddProgressBar places a sunken panel and then a bar inside it. The panel is
 * handed back through the out parameter, so the caller holds both.
 */
#include "main/ProgressLayout.h"

#include "platform/forms/ProgressBar.h"
#include "shared/DBPanel.h"

namespace core {

void LayOutProgressWindow(forms::Form& form, long clientWidth, long clientHeight) {
    form.BorderStyle(forms::vbFixedDialog);
    forms::StdFont font;
    font.Name("Tahoma");
    font.Size(8.25f);
    form.Font(font);
    form.ClientSize(clientWidth, clientHeight);
}

std::shared_ptr<forms::ProgressBar> AddProgressBar(forms::Form& form, const std::string& panelName,
                                                   const std::string& barName, long left, long top, long width,
                                                   long height, const std::string& counts,
                                                   std::shared_ptr<shared::DBPanel>& panel) {
    panel = shared::DBPanel::Place(form, panelName, nullptr, left, top, width, height, shared::dbBorderSunken);
    auto bar = form.Add<forms::ProgressBar>(barName, -1, panel.get());
    // The bar is inset 30 on each side, so a 300 by 100 panel gets a 240 by 40 bar.
    bar->Move(30, 30, width - 60, height - 60);
    bar->Tag(counts);
    return bar;
}

}  // namespace core
