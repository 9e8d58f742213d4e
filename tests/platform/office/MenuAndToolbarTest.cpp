/*
 * Exercises the IDE's command bars as add-ins use them: placing pop-ups and controls by Before
 * position, group lines, faces, shortcut text, hidden items, toolbar rows and sides, bar naming
 * and lookup, argument errors, deletion, the session end and saving of bar layout. Most checks
 * compare RenderBar text, which drops ampersands, marks faces, states and disabled or hidden
 * controls, and indents pop-up contents under their caption. Failures are checked through
 * vb::TryStep, which reports the error a step raises.
 */
#include <gtest/gtest.h>

#include <functional>

#include "IdeBarsFixture.h"
#include "platform/win/Picture.h"

using namespace office;

namespace {

// The fixture's menu bar as RenderBar draws it: captions without ampersands, face numbers in
// braces, the disabled End marked, and Help shown as an empty pop-up.
const char* const kPristineMenuBar =
    "Menu Bar (menu bar, row 1)\n"
    "  File >\n"
    "    Save Project  {face 3}\n"
    "  Edit >\n"
    "    Select All\n"
    "  View >\n"
    "    Project Explorer  {face 2557}\n"
    "  Project >\n"
    "    Add Form  {face 3038}\n"
    "    Add Module  {face 3039}\n"
    "    Project Properties...\n"
    "  Run >\n"
    "    End  {face 228}  (disabled)\n"
    "  Help >\n";

}  // namespace

// An add-in's menu: a pop-up put ahead of the menu bar's last two controls, items appended to it.
TEST_F(IdeBarsTest, AMenuGoesBeforeTheLastTwoControlsAndShowsItsItemsGroupsAndFaces) {
    const auto controls = MenuBar()->Controls();
    const long n = controls->Count();
    // Before = n - 1 puts the pop-up ahead of the last two controls: with six controls it lands at
    // 5, pushing Run to 6 and Help to 7.
    const auto popup = As<CommandBarPopup>(controls->Add(msoControlPopup, kCustomControlId, "", n - 1, true));
    popup->Caption("My &Add-In");
    EXPECT_EQ(popup->Index(), n - 1);
    EXPECT_EQ(controls->Item(n)->Caption(), "&Run");
    EXPECT_EQ(controls->Item(n + 1)->Caption(), "&Help");

    const auto first = AddButton(popup->Controls(), "&Explorer");
    first->ShortcutText("Ctrl+Q");
    // PasteFace reads the clipboard, so it is cleared right after to keep the picture from
    // reaching later pastes.
    win::Clipboard().SetData(win::LoadPicture("imgMain"));
    first->PasteFace();
    win::Clipboard().Clear();
    AddButton(popup->Controls(), "&Workbench")->ShortcutText("Ctrl+U");
    const auto help = AddButton(popup->Controls(), "Add-In &Help");
    help->BeginGroup(true);
    help->FaceId(926);
    // A doubled ampersand renders as one literal ampersand, unlike a single one, which is dropped.
    const auto about = AddButton(popup->Controls(), "&About && Credits");
    about->Visible(false);

    EXPECT_EQ(popup->Controls()->Count(), 4);
    EXPECT_EQ(about->Index(), 4);
    // Controls inside a pop-up belong to the pop-up's own bar, which takes the pop-up's caption,
    // ampersand included, as its name.
    EXPECT_EQ(about->Parent(), popup->CommandBar());
    EXPECT_EQ(popup->CommandBar()->Name(), "My &Add-In");
    // The hidden About item is left out of the default rendering; Add-In Help's group line appears
    // as ---- above it, and the pasted picture shows by name.
    EXPECT_EQ(RenderBar(*MenuBar()),
              "Menu Bar (menu bar, row 1)\n"
              "  File >\n"
              "    Save Project  {face 3}\n"
              "  Edit >\n"
              "    Select All\n"
              "  View >\n"
              "    Project Explorer  {face 2557}\n"
              "  Project >\n"
              "    Add Form  {face 3038}\n"
              "    Add Module  {face 3039}\n"
              "    Project Properties...\n"
              "  My Add-In >\n"
              "    Explorer  [Ctrl+Q]  {picture imgMain}\n"
              "    Workbench  [Ctrl+U]\n"
              "    ----\n"
              "    Add-In Help  {face 926}\n"
              "  Run >\n"
              "    End  {face 228}  (disabled)\n"
              "  Help >\n");
    // Passing true also renders hidden controls, marked (hidden).
    EXPECT_NE(RenderBar(*MenuBar(), true).find("    About & Credits  (hidden)\n"), std::string::npos);
}

TEST_F(IdeBarsTest, BeforePlacesAControlAndAGroupLineNeverLeadsABar) {
    const auto bar = bars_->Add("Tools", msoBarFloating, false, true);
    AddButton(bar->Controls(), "b")->BeginGroup(true);  // first: no line above it
    AddButton(bar->Controls(), "d");
    // Before 1 inserts ahead of b; Before 3, counting the new a, lands between b and d.
    bar->Controls()->Add(msoControlButton, kCustomControlId, "", 1, true)->Caption("a");
    bar->Controls()->Add(msoControlButton, kCustomControlId, "", 3, true)->Caption("c");
    bar->Controls()->Add(msoControlButton, kCustomControlId, "", 5, true)->Caption("e");  // Count + 1 appends
    // Item 2 is b, which already asked for a group line; the line now shows because a sits above
    // it. New bars start hidden, hence (floating, hidden).
    bar->Controls()->Item(2)->BeginGroup(true);
    EXPECT_EQ(RenderBar(*bar), "Tools (floating, hidden)\n  a\n  ----\n  b\n  c\n  d\n  e\n");
    bar->Controls()->Item(1)->Visible(false);  // the group line has nothing shown above it now
    EXPECT_EQ(RenderBar(*bar), "Tools (floating, hidden)\n  b\n  c\n  d\n  e\n");
}

TEST_F(IdeBarsTest, AToolbarStartsHiddenInARowOfItsOwnAndKeepsThePlaceItIsGiven) {
    const auto toolbar = bars_->Add("Add-In Toolbar", msoBarTop, false, true);
    EXPECT_EQ(toolbar->Type(), msoBarTypeNormal);
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_EQ(toolbar->RowIndex(), 3);  // below the menu bar and the standard toolbar
    EXPECT_EQ(toolbar->Top(), 52);
    EXPECT_EQ(toolbar->Left(), 0);
    toolbar->Protection(msoBarNoCustomize);
    // A row past the occupied ones is kept as given, and Top stays where it was.
    toolbar->RowIndex(4);
    toolbar->Left(200);
    toolbar->Visible(true);
    const auto b1 = AddButton(toolbar->Controls(), "");
    b1->TooltipText("Explorer");
    b1->ShortcutText("Ctrl+Q");
    const auto b2 = AddButton(toolbar->Controls(), "");
    b2->TooltipText("Macros");
    b2->BeginGroup(true);
    b2->State(msoButtonDown);
    EXPECT_EQ(toolbar->Protection(), msoBarNoCustomize);
    EXPECT_EQ(toolbar->RowIndex(), 4);
    EXPECT_EQ(toolbar->Top(), 52);
    EXPECT_EQ(toolbar->Left(), 200);
    EXPECT_EQ(toolbar->Position(), msoBarTop);
    // A visible toolbar renders its side and row; buttons with no caption show their tooltip, and
    // the down state is marked.
    EXPECT_EQ(RenderBar(*toolbar),
              "Add-In Toolbar (top, row 4)\n  Explorer  [Ctrl+Q]\n  ----\n  Macros  (down)\n");
    toolbar->RowIndex(msoBarRowLast);
    EXPECT_EQ(toolbar->RowIndex(), 3);  // after the others on its side, not after itself
    // Moving a normal toolbar to another side is accepted, unlike moving it to a pop-up, which the
    // error test rejects.
    toolbar->Position(msoBarLeft);
    EXPECT_EQ(toolbar->Position(), msoBarLeft);

    const auto floating = bars_->Add("Floating");
    EXPECT_EQ(floating->Position(), msoBarFloating);
    // An empty or omitted name takes the next name in the CustomN series.
    EXPECT_EQ(bars_->Add("", msoBarLeft)->Name(), "Custom1");
    EXPECT_EQ(bars_->Add()->Name(), "Custom2");
    // Six bars: the two built-ins, Add-In Toolbar, Floating, Custom1 and Custom2; Item by number
    // follows that order, and Item by name ignores case.
    EXPECT_EQ(bars_->Count(), 6);
    EXPECT_EQ(bars_->Item(3), toolbar);
    EXPECT_EQ(bars_->Item("add-in TOOLBAR"), toolbar);
}

TEST_F(IdeBarsTest, BadArgumentsRaiseError5AndAMissingBarCanBeTestedFor) {
    const auto bar = bars_->Add("Tools", msoBarTop, false, true);
    const auto popupBar = bars_->Add("Context", msoBarPopup, false, true);
    const auto controls = bar->Controls();
    AddButton(controls, "one");
    // Each case must raise invalid call. With one control on the bar, Before accepts 1..2, so 0
    // and 3 fail; index 0 and an unknown caption find no control; a bar name differing only in
    // case is taken; pop-up bars refuse to become visible or move, and toolbars refuse ShowPopup.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"before 0", [&] { controls->Add(msoControlButton, 1, "", 0L); }},
        {"before past the end", [&] { controls->Add(msoControlButton, 1, "", 3L); }},
        {"edit box type", [&] { controls->Add(2); }},
        {"unknown built-in id", [&] { controls->Add(msoControlButton, 4242); }},
        {"control by index 0", [&] { controls->Item(0L); }},
        {"control by caption", [&] { controls->Item("two"); }},
        {"bar name taken", [&] { bars_->Add("TOOLS"); }},
        {"bar position", [&] { bars_->Add("x", 6); }},
        {"bar by name", [&] { bars_->Item("No Such Bar"); }},
        {"bar by index", [&] { bars_->Item(99L); }},
        {"move to pop-up", [&] { bar->Position(msoBarPopup); }},
        {"row -2", [&] { bar->RowIndex(-2); }},
        {"protection 128", [&] { bar->Protection(128); }},
        {"pop-up visible", [&] { popupBar->Visible(true); }},
        {"pop-up position", [&] { popupBar->Position(msoBarTop); }},
        {"toolbar ShowPopup", [&] { bar->ShowPopup(); }},
        {"delete built-in bar", [&] { MenuBar()->Delete(); }},
        {"delete a pop-up's own bar",
         [&] { As<CommandBarPopup>(MenuBar()->Controls()->Item(1L))->CommandBar()->Delete(); }},
        {"state 1", [&] { Button(controls->Item(1L))->State(1); }},
        {"face -1", [&] { Button(controls->Item(1L))->FaceId(-1); }},
        {"sink on Nothing", [&] { CommandBarEvents::Create(nullptr); }},
        {"register id 1", [&] { bars_->RegisterCommand(1, "x", 0); }},
        {"register twice", [&] { bars_->RegisterCommand(3, "x", 0); }},
    };
    for (const auto& [name, step] : cases) EXPECT_EQ(vb::TryStep(step), vb::kErrInvalidCall) << name;
    // Find is the lookup that reports a missing bar by returning null instead of raising.
    EXPECT_EQ(bars_->Find("No Such Bar"), nullptr);
    // None of the failed Add calls left a control behind.
    EXPECT_EQ(controls->Count(), 1);
    // Casting a button to a pop-up is a type mismatch, a different error from the cases above.
    EXPECT_EQ(vb::TryStep([&] { As<CommandBarPopup>(controls->Item(1L)); }), vb::kErrTypeMismatch);
}

TEST_F(IdeBarsTest, RemovedControlsAndBarsAreGoneAndEveryMemberOfThemRaises91) {
    const auto menu = MenuBar();
    const long n = menu->Controls()->Count();
    // The pop-up goes before the last two menu bar controls and holds an item and a nested pop-up,
    // so deleting it must reach two levels down.
    const auto popup = As<CommandBarPopup>(menu->Controls()->Add(msoControlPopup, 1, "", n - 1, true));
    const auto item = AddButton(popup->Controls(), "&Item");
    const auto inner = As<CommandBarPopup>(popup->Controls()->Add(msoControlPopup, 1, "", {}, true));
    const auto innerItem = AddButton(inner->Controls(), "Deep");
    const auto toolbar = bars_->Add("Add-In Toolbar", msoBarTop, false, true);
    const auto button = AddButton(toolbar->Controls(), "");
    // The sink is made while item is live; creating one after deletion is one of the failing cases
    // below.
    const auto sink = CommandBarEvents::Create(item);

    item->Delete();
    popup->Delete();  // takes the inner pop-up and its item with it
    button->Delete();
    EXPECT_EQ(toolbar->Controls()->Count(), 0);
    toolbar->Delete();
    // With the pop-up gone, the menu bar renders exactly as the fixture built it, and only the two
    // built-in bars remain.
    EXPECT_EQ(RenderBar(*menu), kPristineMenuBar);
    EXPECT_EQ(bars_->Find("Add-In Toolbar"), nullptr);
    EXPECT_EQ(vb::TryStep([&] { bars_->Item("Add-In Toolbar"); }), vb::kErrInvalidCall);
    EXPECT_EQ(bars_->Count(), 2);

    // Every member of a deleted control or bar raises object required, including a second Delete
    // and members of nested controls deleted with their parent.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"Caption", [&] { item->Caption(); }},
        {"set Caption", [&] { item->Caption("x"); }},
        {"Enabled", [&] { item->Enabled(); }},
        {"Visible", [&] { popup->Visible(false); }},
        {"Index", [&] { item->Index(); }},
        {"Parent", [&] { item->Parent(); }},
        {"Execute", [&] { item->Execute(); }},
        {"UserClick", [&] { item->UserClick(); }},
        {"Delete again", [&] { item->Delete(); }},
        {"PasteFace", [&] { item->PasteFace(); }},
        {"pop-up Controls", [&] { popup->Controls(); }},
        {"inner item", [&] { innerItem->Caption(); }},
        {"inner pop-up", [&] { inner->Tag(); }},
        {"toolbar button", [&] { button->TooltipText(); }},
        {"bar Visible", [&] { toolbar->Visible(); }},
        {"bar Controls", [&] { toolbar->Controls(); }},
        {"bar Delete", [&] { toolbar->Delete(); }},
        {"sink on a deleted control", [&] { CommandBarEvents::Create(item); }},
    };
    for (const auto& [name, step] : cases) EXPECT_EQ(vb::TryStep(step), vb::kErrObjectRequired) << name;
    // IsDeleted is the member that still answers after deletion.
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_TRUE(toolbar->IsDeleted());
}

TEST_F(IdeBarsTest, TheSessionEndTakesTemporaryBarsAndControlsAndKeepsTheRest) {
    const auto menu = MenuBar();
    const auto fileMenu = As<CommandBarPopup>(menu->Controls()->Item("&File"));
    // File starts with Save Project alone; after the session end it holds Save Project and the
    // kept item, hence a count of 2.
    const auto tempItem = AddButton(fileMenu->Controls(), "Temp in File", true);
    const auto keptItem = AddButton(fileMenu->Controls(), "Kept in File", false);
    // The temporary flag is per control: a temporary item inside a lasting pop-up or on a lasting
    // bar is removed while its container stays.
    const auto tempPopup = As<CommandBarPopup>(menu->Controls()->Add(msoControlPopup, 1, "", {}, true));
    const auto keptPopup = As<CommandBarPopup>(menu->Controls()->Add(msoControlPopup, 1, "", {}, false));
    keptPopup->Caption("Kept");
    const auto tempInKept = AddButton(keptPopup->Controls(), "temp", true);
    const auto tempBar = bars_->Add("Temp Bar", msoBarTop, false, true);
    const auto keptBar = bars_->Add("Kept Bar", msoBarBottom, false, false);
    AddButton(keptBar->Controls(), "kept", false);
    const auto tempOnKeptBar = AddButton(keptBar->Controls(), "temp", true);

    // EndSession is expected to remove the temporary bar and each temporary control checked below,
    // whatever its depth.
    bars_->EndSession();

    for (const auto& gone : std::vector<CommandBarControlPtr>{tempItem, tempPopup, tempInKept, tempOnKeptBar})
        EXPECT_TRUE(gone->IsDeleted());
    EXPECT_TRUE(tempBar->IsDeleted());
    EXPECT_FALSE(keptItem->IsDeleted());
    EXPECT_EQ(bars_->Find("Temp Bar"), nullptr);
    // The kept bar keeps its side and row and stays hidden, with only its lasting button.
    EXPECT_EQ(RenderBar(*keptBar), "Kept Bar (bottom, row 1, hidden)\n  kept\n");
    EXPECT_EQ(keptPopup->Controls()->Count(), 0);
    EXPECT_EQ(fileMenu->Controls()->Count(), 2);
}

TEST_F(IdeBarsTest, ThePlaceAndVisibilityOfLastingBarsGoOutAndComeBack) {
    const auto standard = bars_->Item("Standard");
    standard->RowIndex(2);
    standard->Top(30);
    standard->Left(12);
    standard->Visible(false);
    const auto custom = bars_->Add("Mine", msoBarRight);
    custom->Visible(true);
    bars_->Add("Temporary", msoBarTop, false, true);
    bars_->Add("Context", msoBarPopup);
    // ExportLayout lists only the lasting bars on a side, leaving out the temporary bar and the
    // pop-up bar Context. Each entry holds name, position, visibility, top, left and row, as the
    // Standard entry shows.
    const std::vector<BarLayout> layout = bars_->ExportLayout();
    EXPECT_EQ(layout, (std::vector<BarLayout>{{"Menu Bar", msoBarTop, true, 0, 0, 1},
                                              {"Standard", msoBarTop, false, 30, 12, 2},
                                              {"Mine", msoBarRight, true, 0, 0, 1}}));

    // The next session's bars, placed afresh, take the saved layout back.
    standard->Visible(true);
    // These changes come after the export, so importing the saved layout must undo them.
    standard->Position(msoBarFloating);
    custom->Left(99);
    std::vector<BarLayout> saved = layout;
    // An entry naming no existing bar is ignored: the export afterwards equals the original three
    // entries.
    saved.push_back({"Gone", msoBarTop, true, 1, 1, 1});
    bars_->ImportLayout(saved);
    EXPECT_EQ(bars_->ExportLayout(), layout);
}
