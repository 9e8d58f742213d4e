/*
 * Implements the explorer's frame members by forwarding them to its ToolFrame, and its tree
 * members by forwarding them to the control of the current host. CreateWindows makes both hosts
 * and keeps each host's control, and Control then picks one of them by which host is current. The
 * forwarding methods do nothing or return false while there is no control, but Tree throws
 * instead. The class also gives the frame its per-tool steps and maps file endings to tree images.
 */
#include "sylvan/CSylvan.h"

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "holdings/ColoredItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TreeView.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "sylvan/CtlSylvan.h"
#include "sylvan/FSylvan.h"
#include "sylvan/Sylvan.h"

namespace sylvan {

CSylvan::CSylvan() : frame_(shared::kExplorerFrame, *this) {}

// The style is stored as the explorer ends, so that the frame of the next creation reads it back
// from the settings.
CSylvan::~CSylvan() { frame_.StoreStyle(); }

void CSylvan::SetoG(std::shared_ptr<globals::CGlobals> value) {
    oG_ = std::move(value);
    frame_.SetoG(oG_);
}

std::shared_ptr<contracts::SylvanHost> CSylvan::oContainer() const {
    return std::dynamic_pointer_cast<contracts::SylvanHost>(frame_.Current());
}

void CSylvan::SetoContainer(std::shared_ptr<contracts::SylvanHost> value) {
    frame_.SetCurrent(std::dynamic_pointer_cast<shared::ToolHost>(value));
}

void CSylvan::CreateWindows(const std::shared_ptr<vbide::AddIn>& AddIn, const std::shared_ptr<void>& /*ConnectObject*/) {
    // On false the explorer may already be destroyed, so it returns before touching its own
    // members, and both controls stay null.
    if (!frame_.CreateWindows(AddIn)) return;
    // Each control is kept only when its host is of the explorer's own type; otherwise it stays
    // null, and Control returns null for that host.
    if (const auto doc = std::dynamic_pointer_cast<Sylvan>(frame_.Document())) documentControl_ = doc->Control();
    if (const auto form = std::dynamic_pointer_cast<FSylvan>(frame_.Form())) formControl_ = form->Control();
}

std::shared_ptr<forms::Form> CSylvan::NewFloatingHost() { return std::make_shared<FSylvan>(); }

void CSylvan::AfterShow() {
    vb::ResumeNext(
        [&] { ToolbarVisibility(vb::CBool(registry::GetSetting("Quorvane", "Settings", "ToolbarVisible", "True"))); });
}

std::shared_ptr<CtlSylvan> CSylvan::Control() const {
    // Null until a host is current; after that, the document's control when the docked document is
    // current, and the form's control otherwise.
    if (!frame_.HasCurrent()) return nullptr;
    return frame_.CurrentIsDocument() ? documentControl_ : formControl_;
}

forms::TreeView& CSylvan::Tree() const {
    const auto control = Control();
    // Unlike the forwarding methods, a missing control throws here, so Sep also throws before the
    // windows exist.
    if (!control) throw vb::Error(vb::kErrObjectRequired);
    return *control->TreeView();
}

std::string CSylvan::Sep() const { return Tree().PathSeparator(); }

void CSylvan::StatusText(const std::string& text) const {
    if (const auto c = Control()) c->StatusBar()->SimpleText(text);
}

void CSylvan::ProgressStart(long max) const {
    const auto c = Control();
    if (!c) return;
    auto& bar = *c->ProgressBar();
    // For max 40 the bar runs from 0 to 40, and each ProgressStep adds 1; each property is set in
    // a step of its own.
    vb::ResumeNext([&] { bar.Min(0); });
    vb::ResumeNext([&] { bar.Value(0); });
    vb::ResumeNext([&] { bar.Max(static_cast<float>(max)); });
}

void CSylvan::ProgressStep(CtlSylvan& control) const {
    auto& bar = *control.ProgressBar();
    vb::ResumeNext([&] { bar.Value(bar.Value() + 1); });
}

void CSylvan::ProgressEnd() const {
    const auto c = Control();
    if (!c) return;
    vb::ResumeNext([&] { c->ProgressBar()->Min(0); });
    vb::ResumeNext([&] { c->ProgressBar()->Value(0); });
}

void CSylvan::ApplyColors(const std::string& projectName) {
    vb::ResumeNext([&] {
        // A throw ends the step when the globals, the loaded projects or the project's shown item
        // are missing, so no colours are applied then.
        if (!oG_ || !oG_->LoadedProjects()) throw vb::Error(vb::kErrObjectRequired);
        const auto entry = oG_->LoadedProjects()->ShownItem(projectName);
        if (!entry) throw vb::Error(vb::kErrObjectRequired);
        entry->ColoredItems()->ApplyColor(shared_from_this());
    });
}

void CSylvan::ScanIDE() {
    if (const auto c = Control()) c->ScanIDE();
}

bool CSylvan::fIDEScanned() const {
    const auto c = Control();
    return c && c->fIDEScanned();
}

bool CSylvan::fUnderscore() const {
    const auto c = Control();
    return c && c->fUnderscore();
}

void CSylvan::SetfUnderscore(bool value) {
    if (const auto c = Control()) c->SetfUnderscore(value);
}

void CSylvan::ToolbarVisibility(bool Visible) {
    if (const auto c = Control()) c->ToolbarVisibility(Visible);
}

void CSylvan::CallTimerNow() {
    if (const auto c = Control()) c->CallTimerNow();
}

void CSylvan::Synchronize(const std::string& sProj, const std::string& sComp, const std::string& sMemb) {
    if (const auto c = Control()) c->Synchronize(sProj, sComp, sMemb);
}

std::string CSylvan::GetRelatedDocumentImage(const std::string& sPath) {
    // The last four characters, upper-cased, pick the image: "notes.txt" gives ".TXT" and
    // CompRDTXT, and "page.html" gives "HTML" and CompRDHTM; a path of four characters or fewer is
    // compared whole.
    const std::string tail = vb::UCase(sPath.size() > 4 ? sPath.substr(sPath.size() - 4) : sPath);
    static const std::pair<const char*, const char*> kTable[] = {
        {".DOC", "CompRDDOC"}, {".WRI", "CompRDDOC"}, {".RTF", "CompRDDOC"}, {".HTM", "CompRDHTM"},
        {"HTML", "CompRDHTM"}, {".MDB", "CompRDMDB"}, {".MDE", "CompRDMDB"}, {".XLS", "CompRDXLS"},
        {".PPT", "CompRDPPT"}, {".HLP", "CompRDHLP"}, {".HPJ", "CompRDHLP"}, {".ZIP", "CompRDZIP"},
        {".ARJ", "CompRDZIP"}, {".ARC", "CompRDZIP"}, {".RAR", "CompRDZIP"}, {".RES", "CompRDRES"},
        {".REG", "CompRDREG"}, {".TXT", "CompRDTXT"}, {".BAT", "CompRDTXT"}, {".BMP", "CompRDBMP"},
        {".GIF", "CompRDBMP"}, {".JPG", "CompRDBMP"}, {"JPEG", "CompRDBMP"}};
    for (const auto& [end, key] : kTable) {
        if (tail == end) return key;
    }
    // Any other ending, such as the "x.js" of "index.js", falls to the general image.
    return "CompRDGEN";
}

}  // namespace sylvan
