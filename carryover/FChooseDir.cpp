/*
 * Builds the modal folder-picker dialog and drives one question through it. GetPath loads the
 * form, sets an optional caption and the starting folder, and refreshes the status line by hand.
 * It then blocks in the modal Show until the chooser's button hides the form, and reads the
 * selected folder afterwards. Selection changes update the status line from whether the database
 * file exists in the chosen folder.
 */
#include "carryover/FChooseDir.h"

#include "carryover/ErrorReportBox.h"
#include "carryover/ImportEngine.h"
#include "platform/fso/FileSystem.h"
#include "platform/win/Desktop.h"

namespace carryover {

FChooseDir::FChooseDir() : forms::Form("FChooseDir") {
    BorderStyle(forms::vbFixedDialog);
    Caption("Choose Location");
    forms::StdFont tahoma;
    tahoma.Name("Tahoma");
    Font(tahoma);
    ClientSize(3930, 3450);
    // Centres the window on the screen by halving the space left over in width and in height.
    Move((win::Screen().Width() - Width()) / 2, (win::Screen().Height() - Height()) / 2);

    Label1 = Add<forms::Label>("Label1");
    Label1->Caption("Please select below the location of the 'Ziruduzoda.dov' database");
    forms::StdFont bold = tahoma;
    bold.Bold(true);
    Label1->Font(bold);
    Label1->Move(105, 75, 3690, 450);
    ChooseDir1 = Add<ChooseDir>("ChooseDir1");
    // Ends with the client area, and the status line sits between the folders and the buttons.
    ChooseDir1->Move(60, 570, 3825, 2880);
    // txtFound is given ChooseDir1 as its parent, so its position is measured inside the chooser
    // control.
    txtFound = Add<forms::Label>("txtFound", -1, ChooseDir1.get());
    txtFound->Move(45, 2175, 3735, 195);

    events_.push_back(ChooseDir1->ButtonClicked.Connect([this] { ChooseDir1_ButtonClicked(); }));
    events_.push_back(ChooseDir1->SelectionChanged.Connect([this] { ChooseDir1_SelectionChanged(); }));
    // The chooser as the designer stored it: a wider gap above the buttons, no folder.
    events_.push_back(Load.Connect([this] {
        forms::PropertyBag stored;
        stored.WriteProperty("FoldersToButtonsDistance", 360L, 120L);
        ChooseDir1->ReadFrom(stored);
    }));
}

FChooseDir::~FChooseDir() = default;

std::string FChooseDir::GetPath(const std::string& InitialPath, const std::string& WndCaption) {
    std::string result;
    Procedure("FChooseDir", "GetPath", [&](ErrorReportBox& e) {
        e.Step(10, [&] { forms::Load(*this); });
        if (!WndCaption.empty()) e.Step(20, [&] { Caption(WndCaption); });
        e.Step(30, [&] { ChooseDir1->SelectedPath(InitialPath); });
        // Called directly so the status line matches the starting folder before the dialog is
        // shown.
        e.Step(40, [&] { ChooseDir1_SelectionChanged(); });
        e.Step(50, [&] { Show(forms::vbModal); });
        // Runs only after the modal Show returns, that is, after the button's Hide has ended it.
        e.Step(60, [&] { result = ChooseDir1->SelectedPath(); });
    });
    return result;
}

void FChooseDir::ChooseDir1_ButtonClicked() {
    // Hiding rather than unloading keeps the controls alive, so GetPath can still read the
    // selection.
    Procedure("FChooseDir", "ChooseDir1_ButtonClicked", [&](ErrorReportBox& e) { e.Step(10, [&] { Hide(); }); });
}

void FChooseDir::ChooseDir1_SelectionChanged() {
    Procedure("FChooseDir", "ChooseDir1_SelectionChanged", [&](ErrorReportBox& e) {
        bool found = false;
        // If this step fails and is ignored, found stays false and the line reports no database.
        e.Step(10, [&] { found = fso::FileExists(DatabaseFile(ChooseDir1->SelectedPath())); });
        e.Step(20, [&] { txtFound->Caption(found ? kFolderHasDatabase : kFolderHasNoDatabase); });
    });
}

}  // namespace carryover
