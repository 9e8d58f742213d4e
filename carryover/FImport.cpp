/*
 * Builds the import tool's main window and wires each control's event to a handler below; every
 * handler runs as a Procedure under its own error box. Form_Load restores the app folder, the last
 * source option and the last source and target folders from the settings, then checks the target
 * and applies the option. The Change handler of each folder box reruns WhyNoDatabase through
 * CheckFolder and works out whether Start is enabled from fSourceValid_ and fTargetValid_;
 * SetFromOptState also sets the source flag when the source is the old settings. cmdStart_Click
 * saves the choices, refuses a source and target that are the same file, runs ImportEngine with
 * one FConfirm per question, and ends with a report built from the engine's results.
 */
#include "carryover/FImport.h"

#include "carryover/DatabaseFolder.h"
#include "carryover/ErrorReportBox.h"
#include "carryover/FChooseDir.h"
#include "carryover/FConfirm.h"
#include "carryover/Folders.h"
#include "carryover/ImportEngine.h"
#include "carryover/RunEnd.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Notices.h"
#include "platform/win/Desktop.h"

namespace carryover {

namespace {

constexpr const char* kSection = "Carryover";

// Only the name and the weight are set; every other property keeps the StdFont default.
forms::StdFont Tahoma(bool bold) {
    forms::StdFont f;
    f.Name("Tahoma");
    f.Bold(bold);
    return f;
}

// A folder box shows like a line of text: no border.
void FolderBox(forms::TextBox& box) {
    box.BorderStyle(0);
}

}  // namespace

FImport::FImport() : forms::Form("FImport") {
    BorderStyle(forms::vbFixedSingle);
    Caption("Quorvane - Carryover Utility");
    Font(Tahoma(false));
    ClientSize(6465, 3780);
    Move((win::Screen().Width() - Width()) / 2, (win::Screen().Height() - Height()) / 2);

    Frame1 = Add<forms::Frame>("Frame1");
    Frame1->Caption("Source");
    Frame1->Font(Tahoma(true));
    Frame1->Move(90, 75, 6285, 1710);
    // Both option buttons carry the name optSource, with indices 0 and 1. optSource_Click ignores
    // the index because SetFromOptState reads the buttons' values.
    optSource0 = Add<forms::OptionButton>("optSource", 0, Frame1.get());
    optSource0->Caption("Old Quorvane (v2.0, v2.5) code automation settings");
    optSource0->Font(Tahoma(false));
    optSource0->Move(150, 375, 5970, 195);
    optSource1 = Add<forms::OptionButton>("optSource", 1, Frame1.get());
    optSource1->Caption("A Quorvane 3.0 'Ziruduzoda.dov' code database");
    optSource1->Font(Tahoma(false));
    optSource1->Move(150, 810, 5940, 195);
    lblSource = Add<forms::Label>("lblSource", -1, Frame1.get());
    lblSource->Caption("Source folder:");
    lblSource->Font(Tahoma(false));
    lblSource->Move(420, 1095, 1125, 300);
    txtPathS = Add<forms::TextBox>("txtPathS", -1, Frame1.get());
    FolderBox(*txtPathS);
    txtPathS->Font(Tahoma(false));
    txtPathS->Move(1530, 1095, 3765, 255);
    txtFoundS = Add<forms::Label>("txtFoundS", -1, Frame1.get());
    // Shows the no-database line until a check of the source folder replaces it.
    txtFoundS->Caption(kFolderHasNoDatabase);
    txtFoundS->Font(Tahoma(false));
    txtFoundS->Move(1530, 1335, 3795, 210);
    cmdChangeS = Add<forms::CommandButton>("cmdChangeS", -1, Frame1.get());
    cmdChangeS->Caption("C&hange");
    cmdChangeS->Font(Tahoma(false));
    cmdChangeS->Move(5355, 1230, 795, 330);

    Frame2 = Add<forms::Frame>("Frame2");
    Frame2->Caption("Target");
    Frame2->Font(Tahoma(true));
    Frame2->Move(90, 1905, 6285, 1185);
    Label4 = Add<forms::Label>("Label4", -1, Frame2.get());
    Label4->Caption("A Quorvane 3.0 'Ziruduzoda.dov' code database");
    Label4->Font(Tahoma(false));
    Label4->Move(180, 345, 5595, 165);
    Label2 = Add<forms::Label>("Label2", -1, Frame2.get());
    Label2->Caption("Target folder:");
    Label2->Font(Tahoma(false));
    Label2->Move(420, 615, 1185, 300);
    txtPath = Add<forms::TextBox>("txtPath", -1, Frame2.get());
    FolderBox(*txtPath);
    txtPath->Font(Tahoma(false));
    txtPath->Move(1530, 615, 3765, 240);
    txtFound = Add<forms::Label>("txtFound", -1, Frame2.get());
    txtFound->Caption(kFolderHasNoDatabase);
    txtFound->Font(Tahoma(false));
    txtFound->Move(1530, 855, 3750, 195);
    cmdChange = Add<forms::CommandButton>("cmdChange", -1, Frame2.get());
    cmdChange->Caption("C&hange");
    cmdChange->Font(Tahoma(false));
    cmdChange->Move(5355, 735, 795, 330);

    cmdStart = Add<forms::CommandButton>("cmdStart");
    cmdStart->Caption("&Start Importing");
    // Enter starts the import, and Escape goes through cmdCancel_Click.
    cmdStart->Default(true);
    cmdStart->Move(1778, 3270, 1410, 390);
    cmdCancel = Add<forms::CommandButton>("cmdCancel");
    cmdCancel->Caption("&Cancel");
    cmdCancel->Cancel(true);
    cmdCancel->Move(3263, 3270, 1410, 390);

    events_.push_back(Load.Connect([this] { Form_Load(); }));
    events_.push_back(optSource0->Click.Connect([this] { optSource_Click(0); }));
    events_.push_back(optSource1->Click.Connect([this] { optSource_Click(1); }));
    events_.push_back(txtPathS->Change.Connect([this] { txtPathS_Change(); }));
    events_.push_back(txtPath->Change.Connect([this] { txtPath_Change(); }));
    events_.push_back(cmdChangeS->Click.Connect([this] { cmdChangeS_Click(); }));
    events_.push_back(cmdChange->Click.Connect([this] { cmdChange_Click(); }));
    events_.push_back(cmdStart->Click.Connect([this] { cmdStart_Click(); }));
    events_.push_back(cmdCancel->Click.Connect([this] { cmdCancel_Click(); }));
}

FImport::~FImport() = default;

void FImport::Form_Load() {
    Procedure("FImport", "Form_Load", [&](ErrorReportBox& e) {
        e.Step(10, [&] {
            std::string app = registry::GetSetting(kApp, "Settings", "AppPath", "");
            // A stored AppPath is used only when it names an existing folder; otherwise
            // fso::AppPath() is used in its place.
            if (app.empty() || !fso::FolderExists(app)) app = fso::AppPath();
            SetAppPath(app);
        });
        e.Step(20, [&] {
            // A missing LastOption defaults to "1", the old settings; any other stored value
            // selects the database source.
            if (registry::GetSetting(kApp, kSection, "LastOption", "1") == "1")
                optSource0->Value(true);
            else
                optSource1->Value(true);
        });
        std::string codeDbPath;
        // The suite's database folder is the default for both folder boxes when no last source or
        // last target was saved.
        e.Step(30, [&] { codeDbPath = registry::GetSetting(kApp, "Assistants", "CodeDbPath", SuiteDatabaseFolder()); });
        e.Step(40, [&] { txtPathS->Text(registry::GetSetting(kApp, kSection, "LastDbSource", codeDbPath)); });
        e.Step(50, [&] { txtPath->Text(registry::GetSetting(kApp, kSection, "LastDbTarget", codeDbPath)); });
        // The target is checked even when its text did not change (an empty box raises no Change).
        e.Step(60, [&] { txtPath_Change(); });
        // Runs last, so it sees the source text set in step 40 and the target flag set in step 60.
        e.Step(70, [&] { SetFromOptState(); });
    });
}

void FImport::optSource_Click(int /*Index*/) {
    Procedure("FImport", "optSource_Click", [&](ErrorReportBox& e) { e.Step(10, [&] { SetFromOptState(); }); });
}

void FImport::SetFromOptState() {
    Procedure("FImport", "SetFromOptState", [&](ErrorReportBox& e) {
        const bool fromDatabase = optSource1->Value();
        if (fromDatabase) {
            e.Step(10, [&] { txtPathS_Change(); });
        } else {
            // The old settings need no folder, so the source counts as valid and only the target
            // decides whether Start is enabled.
            fSourceValid_ = true;
            e.Step(20, [&] { cmdStart->Enabled(fTargetValid_); });
        }
        // Runs for both options: the source controls are enabled only when the source is a
        // database.
        e.Step(30, [&] {
            lblSource->Enabled(fromDatabase);
            txtFoundS->Enabled(fromDatabase);
            txtPathS->Enabled(fromDatabase);
            cmdChangeS->Enabled(fromDatabase);
        });
    });
}

bool FImport::CheckFolder(forms::TextBox& box, forms::Label& status, long line, ErrorReportBox& e) {
    // An empty box names no folder (not the root), and "folder/" finds the file as "folder" does.
    std::string why = "could not be looked at";
    // why starts non-empty, so an ignored failure here leaves the folder invalid and its status
    // line reading "This folder could not be looked at.".
    e.Step(line, [&] { why = WhyNoDatabase(box.Text()); });
    e.Step(line + 10, [&] { status.Caption(FolderStatusLine(why)); });
    // The result rests only on the reason, so an ignored failure while setting the status line
    // still reports the folder's real state.
    return why.empty();
}

void FImport::txtPathS_Change() {
    Procedure("FImport", "txtPathS_Change", [&](ErrorReportBox& e) {
        // CheckFolder uses steps 10 and 20, which leaves 30 for the button.
        fSourceValid_ = CheckFolder(*txtPathS, *txtFoundS, 10, e);
        e.Step(30, [&] { cmdStart->Enabled(fSourceValid_ && fTargetValid_); });
    });
}

void FImport::txtPath_Change() {
    Procedure("FImport", "txtPath_Change", [&](ErrorReportBox& e) {
        fTargetValid_ = CheckFolder(*txtPath, *txtFound, 10, e);
        // Start needs both flags, and each flag keeps its last value until its own check runs
        // again.
        e.Step(30, [&] { cmdStart->Enabled(fSourceValid_ && fTargetValid_); });
    });
}

void FImport::cmdChangeS_Click() {
    Procedure("FImport", "cmdChangeS_Click", [&](ErrorReportBox& e) {
        std::string chosen;
        e.Step(10, [&] {
            auto chooser = std::make_shared<FChooseDir>();
            // A new chooser is made for each click. The box changes only when a folder came back,
            // so a cancelled chooser, which returns "", leaves the old text.
            chosen = chooser->GetPath(txtPathS->Text(), "Choose Source Location");
            forms::Unload(*chooser);
        });
        // The text change raises txtPathS_Change, which checks the new folder.
        if (!chosen.empty()) e.Step(20, [&] { txtPathS->Text(chosen); });
    });
}

void FImport::cmdChange_Click() {
    Procedure("FImport", "cmdChange_Click", [&](ErrorReportBox& e) {
        std::string chosen;
        e.Step(10, [&] {
            auto chooser = std::make_shared<FChooseDir>();
            chosen = chooser->GetPath(txtPath->Text(), "Choose Target Location");
            forms::Unload(*chooser);
        });
        if (!chosen.empty()) e.Step(20, [&] { txtPath->Text(chosen); });
    });
}

void FImport::cmdStart_Click() {
    Procedure("FImport", "cmdStart_Click", [&](ErrorReportBox& e) {
        const bool fromSettings = optSource0->Value();
        // The choices are saved before the import runs, so they are remembered even when the
        // import fails or is aborted.
        e.Step(10, [&] { registry::SaveSetting(kApp, kSection, "LastOption", fromSettings ? "1" : "0"); });
        e.Step(20, [&] { registry::SaveSetting(kApp, kSection, "LastDbSource", txtPathS->Text()); });
        e.Step(30, [&] { registry::SaveSetting(kApp, kSection, "LastDbTarget", txtPath->Text()); });
        // Copying a database into itself would only ever ask about code against itself.
        if (!fromSettings && SameDatabaseFile(txtPathS->Text(), txtPath->Text())) {
            e.Step(40, [&] {
                forms::MsgBox("The source and the target are the same 'Ziruduzoda.dov' file. Choose another folder.",
                              forms::vbCritical, "Carryover");
            });
            // Leaves the procedure before an engine is built, so nothing is imported.
            return;
        }
        // The engine reports failures through this procedure's box e and asks about each
        // replacement through this callback, which makes, asks and unloads one FConfirm per
        // question.
        ImportEngine engine(e, [](const std::string& initCode, const std::string& finalCode,
                                  const std::string& keyText, bool noKey) {
            auto dialog = std::make_shared<FConfirm>();
            const bool replace = dialog->Confirm(initCode, finalCode, keyText, noKey);
            forms::Unload(*dialog);
            return replace;
        });
        bool stopped = false;
        // Without this catch an Abort inside the engine's steps would leave the whole procedure;
        // catching it lets the report below say what was stored.
        try {
            if (fromSettings)
                engine.ImportFromSettings(txtPath->Text());
            else
                engine.ImportFromDatabase(txtPathS->Text(), txtPath->Text());
        } catch (const ProcedureAborted&) {
            stopped = true;
        }
        // Asked to end: nobody is there for a box.  Standard error says what was stored and what
        // was not, and the program's status is the signal's.
        if (engine.Ended()) {
            // ImportEnded() reports this flag, so the code that ends the program knows standard
            // error already holds the account of the import.
            importEnded_ = true;
            vb::NotifyFailure(EndedBy() + "; the import into '" + DatabaseFile(txtPath->Text()) + "' stopped" +
                              engine.EndedText());
            return;
        }
        // An import that did not store everything it read fails as the one without the window does:
        // its last box, and standard error, name what is missing, and the program's status says so.
        if (const auto missing = engine.NotStored(); !missing.empty()) {
            const std::string what = "The import into '" + DatabaseFile(txtPath->Text()) + "' " +
                                     (stopped ? "stopped before it was finished" : "did not store everything");
            std::string lines, oneLine;
            // Each missing pass gets its own line in the box and one part of a "; "-joined line
            // for standard error; for example, passes A and B give "\r\nA\r\nB" and "A; B".
            for (const auto& pass : missing) {
                lines += "\r\n" + pass;
                oneLine += (oneLine.empty() ? "" : "; ") + pass;
            }
            vb::NotifyFailure(what + ": " + oneLine);
            e.Step(920, [&] { forms::MsgBox(what + ":" + lines, forms::vbOKOnly | forms::vbExclamation, "Carryover"); });
            // After an abort the Cancel button keeps its caption, because the import did not
            // finish.
            if (!stopped) {
                e.Step(930, [&] {
                    cmdCancel->Caption("&Close");
                    cmdCancel->SetFocus();
                });
            }
            return;
        }
        // Rows the suite could not use were skipped without a question: the end says how many and why.
        std::string skipped;
        long rows = 0;
        for (const auto& pass : engine.Passes()) {
            // Counts every row the engine read, whatever became of it: for example 3 added, 2 the
            // same and 1 skipped make 6. Only a source with no rows at all gives the
            // nothing-to-import message.
            rows += pass.added + pass.replaced + pass.same + pass.kept + pass.skipped;
            if (!pass.unusable.empty())
                skipped += "\r\n" + pass.name + ": skipped" + ImportEngine::UnusableText(pass);
        }
        // A source without a row to copy is not an import that finished.
        const std::string end =
            rows > 0 ? "Finished importing" + skipped
            : fromSettings
                ? std::string("There was nothing to import: the settings hold no macro definitions or copy-and-paste "
                              "buffers of the suite.")
                : "There was nothing to import: '" + DatabaseFile(txtPathS->Text()) +
                      "' holds no macro definitions, copy-and-paste buffers, categories or code pieces.";
        e.Step(900, [&] { forms::MsgBox(end, forms::vbOKOnly, "Carryover"); });
        // After an import the Cancel button reads Close; its click still unloads the window.
        e.Step(910, [&] {
            cmdCancel->Caption("&Close");
            cmdCancel->SetFocus();
        });
    });
}

void FImport::cmdCancel_Click() {
    // Unloading this form is how both Cancel and Close leave the tool.
    Procedure("FImport", "cmdCancel_Click", [&](ErrorReportBox& e) { e.Step(10, [&] { forms::Unload(*this); }); });
}

}  // namespace carryover
