/*
 * Simulates a desktop window manager in memory as one process-wide instance. Reset replaces that
 * instance and bumps a generation counter, which callbacks compare to learn that their desktop is
 * gone. Windows live in a map from handle to Window and are linked into the top-level list or
 * their parent's children list; classes map lower-cased names to procedures. Send offers a message
 * to a window's hooks, then to its own or its class's procedure, then to DefWindowProcA. Post
 * queues messages that DoEvents drains before firing due timers, AdvanceTime steps a virtual clock
 * from timer to timer, and the focus and key methods send the message sequences of a user typing.
 */
#include "platform/win/Desktop.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/vb/Ascii.h"
#include "platform/vb/Clock.h"
#include "platform/win/Api.h"
#include "platform/win/Timer.h"

namespace win {

namespace {

std::unique_ptr<Desktop>& Slot() {
    static std::unique_ptr<Desktop> instance;
    return instance;
}

// Starts at 1 and only Reset raises it; hook connections and the timer loops compare it with the
// value they captured.
std::uint64_t& Generation() {
    static std::uint64_t g = 1;
    return g;
}

// Which keys type a character, and which character (no shift: lower-case letters).
int CharOfKey(int vk, bool shift) {
    // Letter keys arrive as upper-case codes, so 'Q' gives 'q' without shift and 'Q' with it.
    // Digits ignore shift, the five control keys type their own code, and any other key gives 0,
    // which means no WM_CHAR.
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vb::AsciiLower(static_cast<char>(vk));
    if (vk >= '0' && vk <= '9') return vk;
    if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_TAB) return vk;
    return 0;
}

}  // namespace

std::uint64_t Desktop::CurrentGeneration() { return Generation(); }
Desktop* Desktop::Existing() { return Slot().get(); }

Desktop& Desktop::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new Desktop());
    return *slot;
}

void Desktop::Reset() {
    auto& slot = Slot();
    // The generation moves before the old desktop is destroyed, so hook connections released
    // during that teardown see a stale generation and leave the slot alone.
    ++Generation();
    slot.reset();
    slot.reset(new Desktop());
}

Desktop::Desktop() : generation_(Generation()) {
    // Class names are stored lower-cased so that lookups ignore case; the desktop window is
    // visible, 1024 by 768, and belongs to the current process.
    classes_[vb::AsciiLower("#32769")] = {};
    auto w = std::make_unique<Window>();
    w->handle = desktopWindow_;
    w->className = "#32769";
    w->style = WS_VISIBLE;
    w->rect = RECT{0, 0, 1024, 768};
    w->pid = currentPid_;
    windows_[desktopWindow_] = std::move(w);
    // The system's own classes: dialogs and the MDI client area.
    classes_[vb::AsciiLower("#32770")] = {};
    classes_[vb::AsciiLower("MDIClient")] = {};
    classes_[vb::AsciiLower("Static")] = {};
}

Desktop::~Desktop() = default;

// A name already registered, in any case, returns false and keeps the first procedure.
bool Desktop::RegisterClass(const std::string& name, WndProc proc) {
    return classes_.emplace(vb::AsciiLower(name), std::move(proc)).second;
}

bool Desktop::IsClassRegistered(const std::string& name) const { return classes_.count(vb::AsciiLower(name)) != 0; }

Desktop::Window* Desktop::Find(HWND h) {
    auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : it->second.get();
}

const Desktop::Window* Desktop::Find(HWND h) const {
    auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : it->second.get();
}

// Throws std::logic_error for an unknown handle, so the Win32 layer checks IsWindow first.
Desktop::Window& Desktop::Require(HWND h) {
    Window* w = Find(h);
    if (!w) throw std::logic_error("no such window");
    return *w;
}

const Desktop::Window& Desktop::Require(HWND h) const {
    const Window* w = Find(h);
    if (!w) throw std::logic_error("no such window");
    return *w;
}

void Desktop::Unlink(Window& w) {
    auto& list = (w.parent == 0) ? topLevel_ : Require(w.parent).children;
    std::erase(list, w.handle);
}

void Desktop::Link(Window& w, HWND parent) {
    // The desktop handle is stored as parent 0, so top-level windows sit in topLevel_. Appending
    // makes list order the link order that FindWindowExA searches.
    if (parent == desktopWindow_) parent = 0;
    w.parent = parent;
    if (parent == 0)
        topLevel_.push_back(w.handle);
    else
        Require(parent).children.push_back(w.handle);
}

HWND Desktop::Create(const WindowCreate& p) {
    // An unknown class or a parent that is not a window gives 0 before anything is allocated.
    auto cls = classes_.find(vb::AsciiLower(p.className));
    if (cls == classes_.end()) return 0;
    HWND parent = p.parent == desktopWindow_ ? 0 : p.parent;
    if (parent != 0 && !Find(parent)) return 0;
    auto w = std::make_unique<Window>();
    nextHandle_ += 4;
    w->handle = nextHandle_;
    w->className = p.className;
    w->caption = p.caption;
    w->style = p.style;
    w->exStyle = p.exStyle;
    w->instance = p.instance;
    w->rect = p.rect;
    // The process id comes from SetProcessId(0, ...), not from the parent.
    w->pid = newWindowPid_;
    // A window that is not a child belongs to (is owned by) the given parent instead.
    Window& ref = *w;
    // Stored in the map before linking and before WM_CREATE, so the handle is already valid inside
    // the WM_CREATE handler.
    windows_[ref.handle] = std::move(w);
    // Without WS_CHILD, a given parent only becomes the owner and the window itself is top-level.
    if (parent != 0 && !(p.style & WS_CHILD)) {
        ref.owner = parent;
        Link(ref, 0);
    } else {
        Link(ref, parent);
    }
    const HWND h = ref.handle;
    // A WM_CREATE handler may destroy the window; then WindowCreated is not raised and 0 is
    // returned.
    Send(h, WM_CREATE, 0, 0);
    if (IsWindow(h)) WindowCreated.Raise(h);
    return IsWindow(h) ? h : 0;
}

// Runs WindowDestroying, then WM_DESTROY, then destroys children and owned windows, looking the
// handle up again after each step. A handler that already destroyed the window still counts as
// success. The desktop window cannot be destroyed.
bool Desktop::Destroy(HWND h) {
    Window* w = Find(h);
    if (!w || h == desktopWindow_) return false;
    WindowDestroying.Raise(h);
    if (!Find(h)) return true;
    Send(h, WM_DESTROY, 0, 0);
    if (!Find(h)) return true;
    // Children and owned windows go with it.
    const std::vector<HWND> kids = Require(h).children;
    for (HWND c : kids) Destroy(c);
    // Collected first because Destroy erases from windows_, the map this loop walks.
    std::vector<HWND> owned;
    for (const auto& [hh, ww] : windows_) {
        if (ww->owner == h) owned.push_back(hh);
    }
    for (HWND o : owned) Destroy(o);
    w = Find(h);
    if (!w) return true;
    // IsAncestor counts h itself, so this clears the focus when it is on h or on any window inside
    // it.
    if (focus_ != 0 && IsAncestor(h, focus_)) focus_ = 0;
    if (active_ == h) active_ = 0;
    if (capture_ == h) capture_ = 0;
    // Marked dead so that a Send already walking a copy of the hook list, and any later
    // disconnect, skip them.
    for (auto& slot : w->hooks) slot->alive = false;
    Unlink(*w);
    // Messages posted to h are dropped so DoEvents does not deliver them after the window is gone.
    std::erase_if(queue_, [h](const Posted& m) { return m.h == h; });
    windows_.erase(h);
    return true;
}

bool Desktop::IsWindow(HWND h) const { return h != 0 && Find(h) != nullptr; }

std::string Desktop::ClassName(HWND h) const { return Require(h).className; }
std::string Desktop::Caption(HWND h) const { return Require(h).caption; }
void Desktop::SetCaption(HWND h, const std::string& caption) {
    Window& w = Require(h);
    // Returning early keeps captionChanges_ a count of real changes.
    if (w.caption == caption) return;
    w.caption = caption;
    ++captionChanges_;
    Changed();
}
HWND Desktop::Parent(HWND h) const { return Require(h).parent; }
HWND Desktop::Owner(HWND h) const { return Require(h).owner; }
void Desktop::SetOwner(HWND h, HWND owner) {
    Require(h).owner = owner;
    Changed();
}

HWND Desktop::SetParent(HWND h, HWND parent) {
    Window* w = Find(h);
    if (!w || h == desktopWindow_) return 0;
    if (parent == desktopWindow_) parent = 0;
    // Refuses to move a window under itself or its own descendant; a top-level window reports the
    // desktop handle as its old parent.
    if (parent != 0 && (!Find(parent) || IsAncestor(h, parent))) return 0;
    const HWND old = w->parent == 0 ? desktopWindow_ : w->parent;
    Changed();
    Unlink(*w);
    Link(*w, parent);
    return old;
}

std::vector<HWND> Desktop::Children(HWND parent) const {
    // Returns a copy, so callers may create or destroy windows while walking it.
    if (parent == 0 || parent == desktopWindow_) return topLevel_;
    return Require(parent).children;
}

bool Desktop::IsAncestor(HWND ancestor, HWND h) const {
    // Follows parents, not owners, and starts at h, so a window counts as its own ancestor.
    for (const Window* w = Find(h); w; w = w->parent ? Find(w->parent) : nullptr) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

HWND Desktop::TopLevelOf(HWND h) const {
    const Window* w = Find(h);
    while (w && w->parent != 0) w = Find(w->parent);
    return w ? w->handle : 0;
}

LONG Desktop::GetLong(HWND h, int index) const {
    const Window* w = Find(h);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE: return w->style;
        case GWL_EXSTYLE: return w->exStyle;
        case GWL_USERDATA: return w->userData;
        case GWL_ID: return w->id;
        case GWL_HINSTANCE: return static_cast<LONG>(w->instance);
        // Gives the parent when there is one, otherwise the owner, as GetParent does.
        case GWL_HWNDPARENT: return static_cast<LONG>(w->parent ? w->parent : w->owner);
        default: return 0;
    }
}

LONG Desktop::SetLong(HWND h, int index, LONG value) {
    Window* w = Find(h);
    if (!w) return 0;
    // Only these four fields can be set; any other index, GWL_HINSTANCE and GWL_HWNDPARENT
    // included, returns 0 and changes nothing.
    LONG* field = nullptr;
    switch (index) {
        case GWL_STYLE: field = &w->style; break;
        case GWL_EXSTYLE: field = &w->exStyle; break;
        case GWL_USERDATA: field = &w->userData; break;
        case GWL_ID: field = &w->id; break;
        default: return 0;
    }
    const LONG old = *field;
    *field = value;
    if (old != value) Changed();
    return old;
}

RECT Desktop::Rect(HWND h) const { return Require(h).rect; }

POINT Desktop::ClientToScreen(HWND h, POINT p) const {
    // Each rect is relative to its parent, so the window's and every ancestor's offsets add up: a
    // child at left 10 inside a top-level window at left 100 maps x 5 to 115.
    for (const Window* w = &Require(h); w; w = w->parent ? Find(w->parent) : nullptr) {
        p.x += w->rect.left;
        p.y += w->rect.top;
    }
    return p;
}

POINT Desktop::ScreenToClient(HWND h, POINT p) const {
    const POINT origin = ClientToScreen(h, POINT{});
    return POINT{p.x - origin.x, p.y - origin.y};
}

void Desktop::SetRect(HWND h, const RECT& r) {
    Window& w = Require(h);
    const RECT old = w.rect;
    w.rect = r;
    // Moving and resizing are judged separately, so a move alone sends only WM_MOVE and a resize
    // that keeps the top-left sends only WM_SIZE.
    const bool moved = old.left != r.left || old.top != r.top;
    const bool sized = (old.right - old.left) != (r.right - r.left) || (old.bottom - old.top) != (r.bottom - r.top);
    // Puts lo in the low 16 bits and hi in the high 16 bits, so width 300 and height 200 give
    // 0x00C8012C.
    const auto pack = [](LONG lo, LONG hi) { return static_cast<LPARAM>((hi & 0xFFFF) << 16 | (lo & 0xFFFF)); };
    if (moved) Send(h, WM_MOVE, 0, pack(r.left, r.top));
    // Skipped when a WM_MOVE handler destroyed the window.
    if (sized && IsWindow(h)) Send(h, WM_SIZE, SIZE_RESTORED, pack(r.right - r.left, r.bottom - r.top));
}

bool Desktop::IsVisible(HWND h) const {
    // An unknown handle skips the loop and fails the final check.
    for (const Window* w = Find(h); w; w = w->parent ? Find(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE)) return false;
    }
    return Find(h) != nullptr;
}

bool Desktop::IsIconic(HWND h) const {
    const Window* w = Find(h);
    return w && (w->style & WS_MINIMIZE);
}

bool Desktop::Show(HWND h, int command) {
    Window* w = Find(h);
    if (!w) return false;
    // The result is the window's own WS_VISIBLE bit before the command, whatever its parents show.
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool wasIconic = (w->style & WS_MINIMIZE) != 0;
    switch (command) {
        // Hiding keeps WS_MINIMIZE, so a later SW_SHOW shows the window still minimised.
        case SW_HIDE: w->style &= ~WS_VISIBLE; break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: w->style |= WS_VISIBLE | WS_MINIMIZE; break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        // Maximising is treated as a restore; no maximised state is kept.
        case SW_SHOWMAXIMIZED: w->style = (w->style | WS_VISIBLE) & ~WS_MINIMIZE; break;
        default: w->style |= WS_VISIBLE; break;  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE
    }
    const bool visible = (w->style & WS_VISIBLE) != 0;
    const bool iconic = (w->style & WS_MINIMIZE) != 0;
    // Copied before any message is sent, because a handler may destroy the window and leave w
    // pointing at a freed Window.
    const RECT r = w->rect;
    if (visible != wasVisible) Send(h, WM_SHOWWINDOW, visible ? 1 : 0, 0);
    if (iconic != wasIconic && IsWindow(h)) {
        // Minimising reports size 0; restoring reports width in the low 16 bits and height in the
        // high 16 bits.
        const LPARAM size = iconic ? 0 : static_cast<LPARAM>(((r.bottom - r.top) & 0xFFFF) << 16 | ((r.right - r.left) & 0xFFFF));
        Send(h, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED, size);
    }
    return wasVisible;
}

bool Desktop::IsEnabled(HWND h) const {
    const Window* w = Find(h);
    return w && !(w->style & WS_DISABLED);
}

void Desktop::Enable(HWND h, bool enabled) {
    Window& w = Require(h);
    const LONG old = w.style;
    if (enabled)
        w.style &= ~WS_DISABLED;
    else
        w.style |= WS_DISABLED;
    if (w.style != old) Changed();
}

HICON Desktop::Icon(HWND h, WPARAM which) const {
    const Window& w = Require(h);
    // Any value other than ICON_SMALL selects the big icon.
    return which == ICON_SMALL ? w.smallIcon : w.bigIcon;
}

HICON Desktop::SetIcon(HWND h, WPARAM which, HICON icon) {
    Window& w = Require(h);
    HICON& slot = which == ICON_SMALL ? w.smallIcon : w.bigIcon;
    const HICON old = slot;
    slot = icon;
    if (old != icon) Changed();
    return old;
}
DWORD Desktop::ProcessId(HWND h) const { return Require(h).pid; }

void Desktop::SetProcessId(HWND h, DWORD pid) {
    // Handle 0 sets the process id for windows created afterwards.
    if (h == 0)
        newWindowPid_ = pid;
    else
        Require(h).pid = pid;
}

// A window's own procedure takes precedence over its class's in Send; the previous one, possibly
// empty, is returned.
WndProc Desktop::SetWindowProc(HWND h, WndProc proc) {
    Window& w = Require(h);
    WndProc old = std::move(w.proc);
    w.proc = std::move(proc);
    return old;
}

// The window's list holds the slot strongly and the connection only weakly, so a disconnect after
// the slot has been freed does nothing.
vb::Connection Desktop::AddHook(HWND h, MessageHook hook) {
    Window& w = Require(h);
    auto slot = std::make_shared<HookSlot>(HookSlot{std::move(hook), true});
    w.hooks.push_back(slot);
    const std::uint64_t generation = generation_;
    std::weak_ptr<HookSlot> weak = slot;
    return vb::Connection([weak, h, generation] {
        auto s = weak.lock();
        if (!s) return;
        s->alive = false;
        // Leaves the window's list alone when the creating desktop was reset or none exists;
        // testing Slot() first keeps Instance from building a new one.
        if (Generation() != generation || !Slot()) return;
        if (Window* win = Desktop::Instance().Find(h)) std::erase(win->hooks, s);
    });
}

// Hooks run in installation order, and the first one that returns true supplies the result.
// Otherwise the message goes to the window's procedure, then the class procedure, then
// DefWindowProcA. A window destroyed by a hook makes Send return 0.
LRESULT Desktop::Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = Find(h);
    if (!w) return 0;
    // Whatever the window does with it may be seen by a timer's handler.
    Changed();
    const auto hooks = w->hooks;  // a hook may install or remove hooks
    for (const auto& slot : hooks) {
        if (!slot->alive) continue;
        LRESULT result = 0;
        if (slot->hook(h, msg, wp, lp, result)) return result;
        if (!Find(h)) return 0;
    }
    w = Find(h);
    if (!w) return 0;
    // Copied so the call keeps running if the procedure replaces itself or the window is destroyed
    // during it.
    WndProc proc = w->proc;
    if (!proc) {
        auto cls = classes_.find(vb::AsciiLower(w->className));
        if (cls != classes_.end()) proc = cls->second;
    }
    if (proc) return proc(h, msg, wp, lp);
    return DefWindowProcA(h, msg, wp, lp);
}

bool Desktop::Post(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (!IsWindow(h)) return false;
    Changed();
    queue_.push_back(Posted{h, msg, wp, lp});
    return true;
}

void Desktop::DoEvents() {
    // Only what is queued now: a handler that posts again waits for the next DoEvents, so a
    // message that re-posts itself cannot spin here forever.
    std::size_t n = queue_.size();
    // Also stops when Destroy has removed queued messages partway through.
    while (n-- > 0 && !queue_.empty()) {
        const Posted m = queue_.front();
        queue_.pop_front();
        Send(m.h, m.msg, m.w, m.l);
    }
    FireDueTimers(vb::CurrentClock().TickMs());
}

// Skips timers that are disabled, have no interval, are inside their own handler, or already fired
// in pass skipPass.
Timer* Desktop::EarliestDue(std::int64_t upTo, std::uint64_t skipPass) const {
    Timer* best = nullptr;
    std::int64_t bestDue = 0;
    // Every timer listed was started on this desktop (a reset makes a new one).
    for (const auto& [id, t] : timers_) {
        if (!t->enabled_ || t->interval_ <= 0 || t->running_ || (skipPass != 0 && t->firedPass_ == skipPass)) continue;
        const std::int64_t due = t->due_;
        if (due > upTo) continue;
        if (!best || due < bestDue) {  // list order gives ties to the older timer
            best = t;
            bestDue = due;
        }
    }
    return best;
}

// Each fired timer is stamped with this pass, so within one call a timer fires at most once even
// if it is still due afterwards; the others fire in due order.
void Desktop::FireDueTimers(std::int64_t now) {
    const std::uint64_t generation = generation_;
    const std::uint64_t pass = nextPass_++;
    while (Timer* t = EarliestDue(now, pass)) {
        t->firedPass_ = pass;
        t->Fire();
        if (Generation() != generation) return;  // a handler reset the desktop
    }
}

void Desktop::SkipQuietFirings(std::int64_t upTo) {
    if (!queue_.empty()) return;
    // The first firing that could act: a quiet timer's first one past what it promised, any other
    // timer's next one.  Before it only quiet ticks would run, each leaving everything as it was.
    std::int64_t until = upTo == std::numeric_limits<std::int64_t>::max() ? upTo : upTo + 1;
    bool anyQuiet = false;
    for (const auto& [id, t] : timers_) {
        if (!t->enabled_ || t->interval_ <= 0) continue;
        if (t->running_) return;  // a wait inside a tick: that handler has not had its say
        // Equal counters mean nothing has changed since the timer last recorded a quiet tick.
        if (t->quietSince_ == changes_) {
            anyQuiet = true;
            until = std::min(until, t->quietUntil_);
        } else {
            until = std::min(until, t->due_);
        }
    }
    if (!anyQuiet) return;
    struct Skip {
        Timer* timer;
        std::shared_ptr<bool> alive;
        std::int64_t count;
    };
    std::vector<Skip> skips;
    for (const auto& [id, t] : timers_) {
        if (!t->enabled_ || t->interval_ <= 0 || t->quietSince_ != changes_ || t->due_ >= until) continue;
        // Ceiling division moves due_ to the first firing at or after until: due 100, interval 30
        // and until 200 give 4 skipped ticks and due 220.
        const std::int64_t skipped = (until - t->due_ + t->interval_ - 1) / t->interval_;
        t->due_ += skipped * t->interval_;
        // The alive flag is kept so a timer discarded by an earlier Skipped handler is not told.
        skips.push_back(Skip{t, t->alive_, skipped});
    }
    // Told once every timer has moved; a handler only catches up its own count of ticks.
    const std::uint64_t generation = generation_;
    for (const Skip& s : skips) {
        if (Generation() != generation) return;
        if (*s.alive) s.timer->Skipped.Raise(s.count);
    }
}

// Needs the virtual clock and a non-negative step. Each round drains the queue and the due timers,
// lets between see the elapsed time, skips quiet firings, then jumps the clock straight to the
// next due tick before target. When none is left, the clock moves to target; a desktop reset ends
// the call early.
void Desktop::AdvanceTime(std::int64_t ms, const std::function<void(std::int64_t)>& between) {
    auto* clock = dynamic_cast<vb::VirtualClock*>(&vb::CurrentClock());
    if (!clock) throw std::logic_error("AdvanceTime needs a virtual clock");
    if (ms < 0) throw std::logic_error("time only moves forward");
    const std::int64_t start = clock->TickMs();
    const std::int64_t target = start + ms;
    const std::uint64_t generation = generation_;
    // The caller may have changed anything since the timers last spoke.
    Changed();
    for (;;) {
        DoEvents();
        if (Generation() != generation) return;
        if (between) between(clock->TickMs() - start);
        SkipQuietFirings(target);
        Timer* next = EarliestDue(target, 0);  // pass 0 is no pass: nothing skipped
        if (!next) break;
        const std::int64_t due = next->DueTick();
        // Moves only forward, so an overdue timer fires at the current tick.
        if (due > clock->TickMs()) clock->Advance(due - clock->TickMs());
        FireDueTimers(clock->TickMs());
        if (Generation() != generation) return;
    }
    if (target > clock->TickMs()) clock->Advance(target - clock->TickMs());
}

// --- Focus and keyboard ---

HWND Desktop::MdiChildOf(HWND h) const {
    // h itself counts; 0 when no window on the way carries WS_EX_MDICHILD.
    for (const Window* w = Find(h); w; w = w->parent ? Find(w->parent) : nullptr) {
        if (w->exStyle & WS_EX_MDICHILD) return w->handle;
    }
    return 0;
}

// Sends WM_KILLFOCUS to the old focus, moves the focus, sends WM_ACTIVATE to the old and new
// top-level windows when they differ, WM_CHILDACTIVATE on entering another MDI child, and
// WM_SETFOCUS last. Refocusing the same window sends nothing; an invalid handle or the desktop
// window gives 0.
HWND Desktop::SetFocus(HWND h) {
    if (!IsWindow(h) || h == desktopWindow_) return 0;
    const HWND old = focus_;
    if (old == h) return old;
    if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, h, 0);
    // The WM_KILLFOCUS handler may have destroyed h; then the focus is left unchanged.
    if (!IsWindow(h)) return old;
    focus_ = h;
    const HWND oldTop = active_;
    const HWND newTop = TopLevelOf(h);
    if (newTop != oldTop) {
        active_ = newTop;
        if (oldTop && IsWindow(oldTop)) Send(oldTop, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(newTop));
        if (IsWindow(newTop)) Send(newTop, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(oldTop));
    }
    const HWND newMdi = MdiChildOf(h);
    if (newMdi && (old == 0 || !IsWindow(old) || MdiChildOf(old) != newMdi)) Send(newMdi, WM_CHILDACTIVATE, 0, 0);
    // A handler above may have moved the focus on; then the later move has sent its own messages.
    if (focus_ == h && IsWindow(h)) Send(h, WM_SETFOCUS, old, 0);
    return old;
}

HWND Desktop::SetCapture(HWND h) {
    const HWND old = capture_;
    // An invalid handle, 0 included, releases the capture.
    capture_ = IsWindow(h) ? h : 0;
    return old;
}

void Desktop::SetKeyDown(int vk, bool down) {
    if (down) {
        keysDown_.insert(vk);
    } else {
        keysDown_.erase(vk);
    }
}

int Desktop::ShiftState() const {
    return (IsKeyDown(VK_SHIFT) ? vbShiftMask : 0) | (IsKeyDown(VK_CONTROL) ? vbCtrlMask : 0) |
           (IsKeyDown(VK_MENU) ? vbAltMask : 0);
}

void Desktop::PressKey(int vk, int shift) {
    if (!focus_) return;
    const std::set<int> before = keysDown_;
    // The shift keys are those of this press alone: a key pressed in a dialog that an earlier
    // combination opened (Ctrl+F12) comes after the user let go of that combination's Ctrl.
    for (const int held : {VK_SHIFT, VK_CONTROL, VK_MENU}) keysDown_.erase(held);
    if (shift & vbShiftMask) keysDown_.insert(VK_SHIFT);
    if (shift & vbCtrlMask) keysDown_.insert(VK_CONTROL);
    if (shift & vbAltMask) keysDown_.insert(VK_MENU);
    struct Restore {
        Desktop& d;
        std::set<int> keys;
        // Restores the whole key set when PressKey returns or a handler throws.
        ~Restore() { d.keysDown_ = keys; }
    } restore{*this, before};
    HWND target = focus_;
    Send(target, WM_KEYDOWN, vk, 0);
    // Ctrl or Alt suppress WM_CHAR. PressKey('A', vbShiftMask) sends WM_KEYDOWN 'A', WM_CHAR 'A'
    // and WM_KEYUP, while vbCtrlMask sends no WM_CHAR.
    const int ch = (shift & (vbCtrlMask | vbAltMask)) ? 0 : CharOfKey(vk, (shift & vbShiftMask) != 0);
    if (ch && IsWindow(target) && focus_ == target) Send(target, WM_CHAR, ch, 0);
    // The key-up goes to whatever has the focus now, which a handler may have moved.
    if (IsWindow(focus_)) Send(focus_, WM_KEYUP, vk, 0);
}

// Sends only WM_CHAR, each to the current focus, and stops once nothing is focused. The unsigned
// char cast keeps bytes of 0x80 and above positive.
void Desktop::TypeText(const std::string& text) {
    for (char c : text) {
        if (!focus_) return;
        Send(focus_, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

}  // namespace win
