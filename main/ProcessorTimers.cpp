// The processor window's timer handlers: code-window tracking, run mode, autosave and history.
#include <algorithm>
#include <tuple>

#include "contracts/CSylvan.h"
#include "contracts/CtlSylvan.h"
#include "contracts/Scrivener.h"
#include "contracts/SylvanHost.h"
#include "globals/CDialogs.h"
#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/CoreSettings.h"
#include "main/FInvisibleProcessor.h"
#include "main/IdeAccess.h"
#include "main/PendingHistItem.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "platform/win/Timer.h"

namespace core {

namespace {

constexpr long kSaveAllowedId = 186;
constexpr long kSaveProjectId = 3;
constexpr long msoControlButton = 1;

office::CommandBarControl& IdeButton(const globals::CGlobals& oG, long id) {
    return vb::Need(vb::Need(IdeCommandBars(oG.VBInstance())).FindControl(msoControlButton, id));
}

}  // namespace

// The ticks say when they changed nothing (Quiet), so that a long wait on the virtual clock can
// pass over the ticks that would find everything as the last one left it.

void FInvisibleProcessor::tmrRunMode_Timer() {
    tmrRunMode_->Enabled(false);
    const bool was = module_ && module_->fRunMode;
    // A missing button leaves the last value in place.
    vb::ResumeNext([&] { vb::Need(module_).fRunMode = vb::Need(vb::Need(module_).cbcRunMode).Enabled(); });
    tmrRunMode_->Enabled(true);
    if (module_ && module_->fRunMode == was) tmrRunMode_->Quiet();
}

void FInvisibleProcessor::tmrMain_Timer() {
    tmrMain_->Enabled(false);
    const auto seen = [this] {
        return std::tuple(oG_ && oG_->CodeWindowActive(), msghkCodeWindow_.hWnd(),
                          module_ ? module_->sFocusClass : std::string());
    };
    const auto before = seen();
    TrackCodeWindow();
    // The state the settings store keeps in memory reaches the file about a second after it changed,
    // also when nothing changes after it.
    const bool settingsKept = registry::FlushSettingsWhenDue();
    tmrMain_->Enabled(true);
    if (seen() == before && !settingsKept) tmrMain_->Quiet();
}

void FInvisibleProcessor::TrackCodeWindow() {
    auto& oG = vb::Need(oG_);
    const win::HWND h = win::GetFocus();
    if (h == 0) {
        oG.SetCodeWindowActive(false);
        return;
    }
    win::DWORD pid = 0;
    win::GetWindowThreadProcessId(h, &pid);

    // The explorer's tree takes the focus when the user goes there to synchronise with the code
    // window: the hook and the flag stay on that code window.
    win::HWND tree = 0;
    vb::ResumeNext([&] {
        tree = vb::Need(vb::Need(vb::Need(vb::Need(oG.Explorer()).oContainer()).SylvanControl()).TreeView()).hWnd();
    });
    if (tree != 0 && h == tree) return;

    if (static_cast<long>(pid) != oG.IDEProcessId()) {
        oG.SetCodeWindowActive(false);
        msghkCodeWindow_.hWnd(0);
        return;
    }

    char buffer[10] = {};
    const int length = win::GetClassNameA(h, buffer, 10);
    vb::Need(module_).sFocusClass.assign(buffer, static_cast<std::size_t>(length < 0 ? 0 : length));
    if (module_->sFocusClass != "VbaWindow") {
        msghkCodeWindow_.hWnd(0);
        oG.SetCodeWindowActive(false);
        return;
    }

    if (msghkCodeWindow_.hWnd() != h) {
        msghkCodeWindow_.hWnd(0);
        msghkCodeWindow_.MessageNumber(0, win::WM_KEYDOWN);
        msghkCodeWindow_.MessageNumber(1, win::WM_CLOSE);
        msghkCodeWindow_.PassOn(0, 1);
        msghkCodeWindow_.PassOn(1, 1);
        msghkCodeWindow_.hWnd(h);
        // With separate windows the IDE main window must have had the focus once before the code
        // window takes it back.
        long displayModel = -1;
        vb::ResumeNext([&] { displayModel = IdeDisplayModel(oG.VBInstance()); });
        if (displayModel == 0) {
            win::SetFocus(static_cast<win::HWND>(oG.IDEWindowHandle()));
            win::SetFocus(h);
        }
    }
    oG.SetCodeWindowActive(true);
}

// One minute counted: from the interval on, the count starts again.
void FInvisibleProcessor::CountMinute() {
    iMinutes_ = static_cast<short>(iMinutes_ + 1);
    if (iMinutes_ >= iAutoSaveInterval_) iMinutes_ = 0;
}

// The minutes of the ticks that a long wait passed over, each counted as CountMinute does: once the
// count is within 0 and the interval, that goes round the interval.
void FInvisibleProcessor::tmrAutoSave_Skipped(std::int64_t ticks) {
    for (; ticks > 0; --ticks) {
        if (iAutoSaveInterval_ <= 0 && iMinutes_ == 0) return;  // every count ends at 0 again
        if (iMinutes_ >= 0 && iMinutes_ < iAutoSaveInterval_) {
            iMinutes_ = static_cast<short>((iMinutes_ + ticks) % iAutoSaveInterval_);
            return;
        }
        CountMinute();
    }
}

void FInvisibleProcessor::tmrAutoSave_Timer() {
    tmrAutoSave_->Enabled(false);
    auto& oG = vb::Need(oG_);
    iMinutes_ = static_cast<short>(iMinutes_ + 1);
    // Until it saves, a tick only counts: nothing but a change elsewhere makes it save sooner.
    bool counted = true;
    bool dialogOpen = false;

    bool eligible = false;
    vb::ResumeNext([&] {
        const auto project = vb::Need(oG.VBInstance()).ActiveVBProject();
        eligible = iAutoSaveInterval_ > 0 && project && project->IsDirty() && fAutoSave_;
    });

    if (eligible) {
        dialogOpen = win::FindWindowA("#32770", "Save File As") != 0;
        if (dialogOpen) {
            if (iMinutes_ >= iAutoSaveInterval_) iMinutes_ = 0;
        } else if (iMinutes_ >= iAutoSaveInterval_) {
            counted = false;
            iMinutes_ = 0;
            bool allowed = false;
            vb::ResumeNext([&] { allowed = IdeButton(oG, kSaveAllowedId).Enabled(); });
            if (allowed) {
                if (fAskForConfirmation_) {
                    bool agreed = false;
                    vb::ResumeNext([&] { agreed = globals::CDialogs::ConfirmAutoSave(); });
                    if (agreed) vb::ResumeNext([&] { IdeButton(oG, kSaveProjectId).Execute(); });
                    // The options may have changed while the question was open.
                    vb::ResumeNext([&] { fAskForConfirmation_ = ReadFlag(keys::AutoSaveConfirmation); });
                    vb::ResumeNext([&] { fAutoSave_ = ReadFlag(keys::AutoSaveEnabled); });
                    const win::HWND focus = win::GetFocus();
                    win::SetFocus(static_cast<win::HWND>(oG.IDEWindowHandle()));
                    win::SetFocus(focus);
                } else {
                    vb::ResumeNext([&] { IdeButton(oG, kSaveProjectId).Execute(); });
                }
            }
        }
    } else if (iMinutes_ >= iAutoSaveInterval_) {
        iMinutes_ = 0;
    }

    win::DoEvents();
    tmrAutoSave_->Enabled(true);
    if (!counted) return;
    if (!eligible || dialogOpen) {
        tmrAutoSave_->Quiet();
    } else {
        // It saves at the tick that brings the count to the interval.
        tmrAutoSave_->Quiet(std::max(0, iAutoSaveInterval_ - iMinutes_ - 1));
    }
}

void FInvisibleProcessor::tmrHistory_Skipped(std::int64_t ticks) {
    // The count is 16 bits wide and wraps.
    if (!historyCounts_) return;
    const auto step = static_cast<unsigned short>(ticks & 0xFFFF);
    iTicks = static_cast<short>(static_cast<unsigned short>(static_cast<unsigned short>(iTicks) + step));
}

void FInvisibleProcessor::tmrHistory_Timer() {
    tmrHistory_->Enabled(false);
    auto& oG = vb::Need(oG_);
    // Ticks that find no member, or the member already recorded, change nothing; those that count
    // the caret's stay change nothing else until the count reaches the interval.
    std::int64_t quiet = win::Timer::kEveryTick;
    historyCounts_ = false;
    [&] {
        std::string sMember;
        vb::ResumeNext([&] { sMember = vb::Need(oG.Scrivener()).GetMemberName(); });
        if (sMember.empty()) return;

        // The member lives in the code window's own module, whatever project is the active one.
        std::string projectName, componentName;
        vbide::VBProjectPtr project;
        if (!vb::ResumeNext([&] {
                componentName = vb::Need(globals::CMemberPath::CaretComponent(oG.VBInstance())).Name();
                project = globals::CMemberPath::CaretProject(oG.VBInstance());
                projectName = vb::Need(project).Name();
            })) {
            return;
        }
        const std::string key =
            projectName + oG.PathSeparator() + componentName + oG.PathSeparator() + sMember;

        // The same path in a same-named copy is another member.
        if (!vbide::SameName(key, sLastMember) || project != lastMemberProject_.lock()) {
            iTicks = 0;
            sLastMember = key;
            lastMemberProject_ = project;
            quiet = -1;
            return;
        }
        const auto madeIn = oG.CurrentHistProject();
        if (vbide::SameName(oG.CurrentHistItem(), sLastMember) && (!madeIn || madeIn == project)) return;
        // A 16-bit count: it wraps around rather than stopping.
        iTicks = static_cast<short>(static_cast<unsigned short>(iTicks) + 1u);
        // The tick that brings the count to the interval records the member; the ones before count.
        const auto toGo = static_cast<unsigned short>(static_cast<unsigned short>(oG.HistoryUpdateInterval()) -
                                                      static_cast<unsigned short>(iTicks));
        if (toGo != 0) {
            historyCounts_ = true;
            quiet = static_cast<std::int64_t>(toGo) - 1;
            return;
        }
        quiet = -1;

        // The item that was current may be another project's, when the caret went to another
        // project's code window: it goes into its own project's history.
        BookHistItem(oG, oG.CurrentHistItem(), madeIn, 1, 1);
        std::shared_ptr<holdings::HistItems> history;
        vb::ResumeNext([&] { history = vb::Need(vb::Need(oG.LoadedProjects()).ItemFor(vb::Need(project))).HistItems(); });
        oG.SetCurrentHistItem(sLastMember, project);
        if (history) {
            vb::ResumeNext([&] { history->RemoveHistNextItem(oG.CurrentHistItem()); });
            vb::ResumeNext([&] { history->RemoveHistBackItem(oG.CurrentHistItem()); });
        }
    }();
    win::DoEvents();
    tmrHistory_->Enabled(true);
    if (quiet >= 0) tmrHistory_->Quiet(quiet);
}

}  // namespace core
