/*
 * Builds an add-in style pop-up menu and checks how it is offered to the user and rendered.
 * ShowPopup hands the scripted Interaction a flat list of pickable entries, with paths joined by "
 * > ", and acts on the queued answer before returning: a copied IDE command runs, a combo entry is
 * chosen and then raises Click, and a button raises Click on its sinks. Toolbars and the menu bar
 * are picked through UserPick, by tooltip or path, only while visible and enabled.
 */
#include <gtest/gtest.h>

#include "IdeBarsFixture.h"

using namespace office;

namespace {

// A context menu as the add-ins build them: buttons, a colour submenu, copies of IDE commands,
// a combo box, and items hidden or disabled for the current selection.
struct ContextMenu {
    CommandBarPtr bar;
    CommandBarButtonPtr open;
    CommandBarButtonPtr red;
    CommandBarComboBoxPtr startup;
    // Event sinks for open, red and startup, held here so tests can watch their Click.
    std::vector<CommandBarEventsPtr> sinks;
};

ContextMenu BuildContextMenu(CommandBars& bars) {
    ContextMenu m;
    m.bar = bars.Add("Explorer Menu", msoBarPopup, false, true);
    const auto controls = m.bar->Controls();
    m.open = As<CommandBarButton>(controls->Add(msoControlButton, 1, "", {}, true));
    m.open->Caption("&Open Document");
    const auto hidden = As<CommandBarButton>(controls->Add(msoControlButton, 1, "", {}, true));
    hidden->Caption("&Hidden");
    hidden->Visible(false);
    const auto disabled = As<CommandBarButton>(controls->Add(msoControlButton, 1, "", {}, true));
    disabled->Caption("&Disabled");
    disabled->Enabled(false);
    const auto color = As<CommandBarPopup>(controls->Add(msoControlPopup, 1, "", {}, true));
    color->Caption("&Set color...");
    color->BeginGroup(true);
    for (const char* name : {"Default", "Red"}) {
        auto b = As<CommandBarButton>(color->Controls()->Add(msoControlButton, 1, "", {}, true));
        b->Caption(name);
        if (std::string(name) == "Red") m.red = b;
    }
    const auto add = As<CommandBarPopup>(controls->Add(msoControlPopup, 1, "", {}, true));
    add->Caption("&Add");
    // Copies of registered commands 3038 and 3039: their captions and faces come from the command,
    // with no Caption call.
    add->Controls()->Add(msoControlButton, 3038, "", {}, true);
    add->Controls()->Add(msoControlButton, 3039, "", {}, true);
    m.startup = As<CommandBarComboBox>(controls->Add(msoControlComboBox, 1, "", {}, true));
    m.startup->Caption("Startup &Project:");
    m.startup->AddItem("Alpha");
    m.startup->AddItem("Beta");
    // Text matching an entry selects it, so the combo starts on Alpha at ListIndex 1.
    m.startup->Text("Alpha");
    for (const auto& c : std::vector<CommandBarControlPtr>{m.open, m.red, m.startup})
        m.sinks.push_back(CommandBarEvents::Create(c));
    return m;
}

}  // namespace

TEST_F(IdeBarsTest, ShowPopupOffersWhatTheUserCanPickAndClicksTheAnswerBeforeReturning) {
    auto m = BuildContextMenu(*bars_);
    ClickLog log;
    std::vector<vb::Connection> watches;
    for (const auto& s : m.sinks) watches.push_back(log.Watch(s));
    // Answers are queued before ShowPopup, which consumes one per call.
    script_->AnswerPopup("Set color... > Red");
    m.bar->ShowPopup();
    ASSERT_EQ(script_->Popups().size(), 1u);
    EXPECT_EQ(script_->Popups()[0].name, "Explorer Menu");
    // Hidden and disabled items are not offered, nested entries carry their pop-up's caption as a
    // prefix, and the combo contributes one entry per list item.
    EXPECT_EQ(script_->Popups()[0].entries,
              (std::vector<std::string>{"Open Document", "Set color... > Default", "Set color... > Red",
                                        "Add > Add Form", "Add > Add Module", "Startup Project: > Alpha",
                                        "Startup Project: > Beta"}));
    // Only the Red sink fired; its log line has no handled or cancel flag.
    EXPECT_EQ(log.lines, std::vector<std::string>{"Red"});

    // A copy of an IDE command runs that command; a combo entry is chosen, then Click is raised.
    script_->AnswerPopup("Add > Add Module");
    script_->AnswerPopup("Startup Project: > Beta");
    script_->AnswerPopup("");  // dismissed: nothing happens
    m.bar->ShowPopup();
    m.bar->ShowPopup();
    m.bar->ShowPopup();
    // Add Module ran command 3039 and raised no Click on the watched sinks; the combo took Beta
    // and then raised Click, logged with its raw caption.
    EXPECT_EQ(ran_, std::vector<long>{3039});
    EXPECT_EQ(m.startup->Text(), "Beta");
    EXPECT_EQ(m.startup->ListIndex(), 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Red", "Startup &Project:"}));
    // Unused 0 confirms that each queued answer was consumed, including the dismissal.
    EXPECT_EQ(script_->Unused(), 0u);
}

TEST_F(IdeBarsTest, APopupWithNothingToPickDoesNotOpen) {
    // Neither an empty pop-up nor one holding only hidden controls reaches the Interaction.
    const auto bar = bars_->Add("Empty", msoBarPopup, false, true);
    bar->ShowPopup();
    AddButton(bar->Controls(), "gone")->Visible(false);
    bar->ShowPopup();
    EXPECT_TRUE(script_->Popups().empty());
}

TEST_F(IdeBarsTest, TheRenderingShowsStatesAndTheUserPicksToolbarButtonsByTooltip) {
    auto m = BuildContextMenu(*bars_);
    m.red->State(msoButtonDown);
    // The combo renders its text in brackets, followed by its list.
    EXPECT_EQ(RenderBar(*m.bar, true),
              "Explorer Menu (pop-up)\n"
              "  Open Document\n"
              "  Hidden  (hidden)\n"
              "  Disabled  (disabled)\n"
              "  ----\n"
              "  Set color... >\n"
              "    Default\n"
              "    Red  (down)\n"
              "  Add >\n"
              "    Add Form  {face 3038}\n"
              "    Add Module  {face 3039}\n"
              "  Startup Project: [Alpha] = Alpha | Beta\n");

    const auto toolbar = bars_->Add("Tools", msoBarTop, false, true);
    AddButton(toolbar->Controls(), "")->TooltipText("Explorer");
    ClickLog log;
    auto w = log.Watch(CommandBarEvents::Create(toolbar->Controls()->Item(1L)));
    const auto sink = CommandBarEvents::Create(toolbar->Controls()->Item(1L));
    auto w2 = log.Watch(sink);
    EXPECT_TRUE(toolbar->Entries().empty());  // hidden until made visible
    EXPECT_FALSE(toolbar->UserPick("Explorer"));
    toolbar->Visible(true);
    EXPECT_EQ(toolbar->Entries(), std::vector<std::string>{"Explorer"});
    // The button has no caption, so it is picked by its tooltip; an unknown name returns false.
    EXPECT_TRUE(toolbar->UserPick("Explorer"));
    EXPECT_FALSE(toolbar->UserPick("Nothing"));
    // Two sinks watch the same button, yet the one successful pick adds a single line, whose
    // caption is empty.
    EXPECT_EQ(log.lines, std::vector<std::string>{""});
}

TEST_F(IdeBarsTest, AUserPicksMenuBarItemsByTheirPathAndOnlyWhileTheyAreEnabled) {
    EXPECT_TRUE(MenuBar()->UserPick("File > Save Project"));
    EXPECT_FALSE(MenuBar()->UserPick("Run > End"));  // the program is not running
    bars_->Command(228)->Enabled(true);
    EXPECT_TRUE(MenuBar()->UserPick("Run > End"));
    EXPECT_FALSE(MenuBar()->UserPick("Save Project"));
    EXPECT_EQ(ran_, (std::vector<long>{3, 228}));
}
