/*
 * Implements a folder chooser control built from a drive list, a folder list and OK and Cancel
 * buttons. The constructor creates and places the children and connects their events.
 * selectedPath_ is the shared state: folder-list changes copy the list's path into it and raise
 * SelectionChanged, while OK copies the path and Cancel clears it, both then raising
 * ButtonClicked. Setting SelectedPath or reading saved properties moves the lists through
 * SyncControls. Layout sizes the folder list and centres the buttons from the control's scale size
 * and the folder-to-button gap.
 */
#include "carryover/ChooseDir.h"

#include <filesystem>
#include <system_error>

#include "carryover/ErrorReportBox.h"
#include "carryover/Folders.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"

namespace carryover {

namespace {
constexpr long kDefaultDistance = 120;
}

std::string DriveCurrentFolder(const std::string& drive) {
    // Only "/" is accepted; any other drive name throws device unavailable. If the working folder
    // cannot be read, the root is used instead.
    if (drive != "/") throw vb::Error(vb::kErrDeviceUnavailable);
    std::error_code ec;
    const auto current = std::filesystem::current_path(ec);
    return ec ? std::string("/") : current.string();
}

std::string NormalFolder(const std::string& path) {
    if (path.empty()) return path;
    // For example, "/data/./db/../x/" becomes "/data/x/" and then "/data/x". The size guard keeps
    // "/" as it is.
    std::string s = std::filesystem::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

ChooseDir::ChooseDir() : forms::UserControl("ChooseDir") {
    Move(0, 0, 3075, 3105);
    driveX = Add<forms::DriveListBox>("driveX");
    driveX->Move(0, 0, 3075, 315);
    dirX = Add<forms::DirListBox>("dirX");
    dirX->Move(0, 390, 3075, 2115);
    cmdMain = Add<forms::CommandButton>("cmdMain");
    cmdMain->Caption("&OK");
    cmdMain->Default(true);
    cmdMain->Move(360, 2610, 1110, 390);
    cmdCancel = Add<forms::CommandButton>("cmdCancel");
    cmdCancel->Caption("&Cancel");
    cmdCancel->Cancel(true);
    cmdCancel->Move(1530, 2610, 1110, 390);
    dirX->TabIndex(0);
    driveX->TabIndex(1);
    cmdMain->TabIndex(2);
    cmdCancel->TabIndex(3);
    ControlContainer(true);

    // The connections are kept in events_ so that the handlers stay attached for the life of the
    // control.
    events_.push_back(cmdCancel->Click.Connect([this] { cmdCancel_Click(); }));
    events_.push_back(cmdMain->Click.Connect([this] { cmdMain_Click(); }));
    events_.push_back(dirX->Change.Connect([this] { dirX_Change(); }));
    events_.push_back(driveX->Change.Connect([this] { driveX_Change(); }));
    events_.push_back(Resize.Connect([this] { UserControl_Resize(); }));
    events_.push_back(InitProperties.Connect([this] { UserControl_InitProperties(); }));
    events_.push_back(ReadProperties.Connect([this](const forms::PropertyBag& b) { UserControl_ReadProperties(b); }));
    events_.push_back(WriteProperties.Connect([this](forms::PropertyBag& b) { UserControl_WriteProperties(b); }));
}

ChooseDir::~ChooseDir() = default;

long ChooseDir::FoldersToButtonsDistance() {
    long value = 0;
    Procedure("ChooseDir", "FoldersToButtonsDistance", [&](ErrorReportBox&) { value = foldersToButtonsDistance_; });
    return value;
}

// The control is laid out again before the change is announced, so the new gap is already applied.
void ChooseDir::FoldersToButtonsDistance(long value) {
    foldersToButtonsDistance_ = value;
    Layout();
    PropertyChanged("FoldersToButtonsDistance");
}

std::string ChooseDir::SelectedPath() {
    std::string value;
    Procedure("ChooseDir", "SelectedPath", [&](ErrorReportBox&) { value = selectedPath_; });
    return value;
}

void ChooseDir::SelectedPath(const std::string& value) {
    selectedPath_ = value;
    PropertyChanged("SelectedPath");
    // An empty value is stored but leaves the lists where they are.
    if (!value.empty()) SyncControls();
}

void ChooseDir::Layout() {
    // A control too small for its parts keeps what fits: each refused step is passed over.
    const long sw = ScaleWidth(), sh = ScaleHeight(), d = foldersToButtonsDistance_;
    vb::ResumeNext([&] { driveX->Move(0, 0, sw); });
    vb::ResumeNext([&] { dirX->Move(0, 390, sw, sh - 780 - d); });
    const long top = dirX->Top() + dirX->Height() + d;
    vb::ResumeNext([&] { cmdMain->Move(sw / 2 - cmdMain->Width() - 45, top); });
    vb::ResumeNext([&] { cmdCancel->Move(sw / 2 + 45, top); });
}

void ChooseDir::SyncControls() {
    Procedure("ChooseDir", "SyncControls", [&](ErrorReportBox& e) {
        // The list changes below rewrite selectedPath_.
        const std::string p = NormalFolder(selectedPath_);
        const std::string drive = forms::DrivePart(p);
        // A path with no drive part, for example a relative one, makes both lists show the
        // application folder.
        if (drive.empty()) {
            e.Step(10, [&] { driveX->Drive(forms::DrivePart(AppPath())); });
            e.Step(20, [&] { dirX->Path(AppPath()); });
            return;
        }
        e.Step(30, [&] { driveX->Drive(drive); });
        // A folder that does not exist falls back to the drive's current folder rather than
        // failing.
        e.Step(40, [&] { dirX->Path(fso::FolderExists(p) ? p : DriveCurrentFolder(drive)); });
    });
}

void ChooseDir::cmdCancel_Click() {
    Procedure("ChooseDir", "cmdCancel_Click", [&](ErrorReportBox& e) {
        e.Step(10, [&] { selectedPath_.clear(); });
        e.Step(20, [&] { ButtonClicked.Raise(); });
    });
}

void ChooseDir::cmdMain_Click() {
    Procedure("ChooseDir", "cmdMain_Click", [&](ErrorReportBox& e) {
        e.Step(10, [&] { selectedPath_ = dirX->Path(); });
        e.Step(20, [&] { ButtonClicked.Raise(); });
    });
}

void ChooseDir::dirX_Change() {
    Procedure("ChooseDir", "dirX_Change", [&](ErrorReportBox& e) {
        // This keeps selectedPath_ in step with the list, which is why SyncControls copies the
        // path before it changes the lists.
        e.Step(10, [&] { selectedPath_ = dirX->Path(); });
        e.Step(20, [&] { SelectionChanged.Raise(); });
    });
}

void ChooseDir::driveX_Change() {
    Procedure("ChooseDir", "driveX_Change",
              [&](ErrorReportBox& e) { e.Step(10, [&] { dirX->Path(DriveCurrentFolder(driveX->Drive())); }); });
}

void ChooseDir::UserControl_Resize() {
    Procedure("ChooseDir", "UserControl_Resize", [&](ErrorReportBox& e) { e.Step(10, [&] { Layout(); }); });
}

void ChooseDir::UserControl_InitProperties() {
    Procedure("ChooseDir", "UserControl_InitProperties", [&](ErrorReportBox& e) {
        e.Step(10, [&] { foldersToButtonsDistance_ = kDefaultDistance; });
        e.Step(20, [&] { selectedPath_.clear(); });
    });
}

void ChooseDir::UserControl_ReadProperties(const forms::PropertyBag& PropBag) {
    Procedure("ChooseDir", "UserControl_ReadProperties", [&](ErrorReportBox& e) {
        e.Step(10, [&] {
            foldersToButtonsDistance_ =
                forms::PropertyLong(PropBag.ReadProperty("FoldersToButtonsDistance", kDefaultDistance));
            Layout();
        });
        e.Step(20, [&] {
            selectedPath_ = forms::PropertyString(PropBag.ReadProperty("SelectedPath", std::string()));
        });
        // Only a saved path moves the lists. Step 40 then takes whatever the list shows, so an
        // empty or missing saved path becomes the list's actual folder.
        if (!selectedPath_.empty()) e.Step(30, [&] { SyncControls(); });
        e.Step(40, [&] { selectedPath_ = dirX->Path(); });
        e.Step(50, [&] { SelectionChanged.Raise(); });
    });
}

void ChooseDir::UserControl_WriteProperties(forms::PropertyBag& PropBag) {
    Procedure("ChooseDir", "UserControl_WriteProperties", [&](ErrorReportBox& e) {
        // The third argument is the default value, matching the one ReadProperty falls back to.
        e.Step(10, [&] { PropBag.WriteProperty("FoldersToButtonsDistance", foldersToButtonsDistance_, kDefaultDistance); });
        e.Step(20, [&] { PropBag.WriteProperty("SelectedPath", selectedPath_, std::string()); });
    });
}

}  // namespace carryover
