// Item strings: the one-line text of a colour mark, a workbench shortcut or a task.
#include <gtest/gtest.h>

#include <random>

#include "holdings/ColoredItem.h"
#include "holdings/ListViewItem.h"
#include "holdings/TaskItem.h"
#include "platform/vb/Dates.h"

using holdings::ColoredItem;
using holdings::ListViewItem;
using holdings::TaskItem;

namespace {

ColoredItem Mark(const std::string& key, long color) {
    ColoredItem m;
    m.SetKey(key);
    m.SetColor(color);
    return m;
}

ListViewItem Shortcut(const std::string& key, const std::string& text, const std::string& image, short tag,
                      long color) {
    ListViewItem s;
    s.SetKey(key);
    s.SetNodeText(text);
    s.SetImage(image);
    s.SetTag(tag);
    s.SetItemColor(color);
    return s;
}

TaskItem Task(const std::string& name, long color, const std::string& description, double added) {
    TaskItem t;
    t.SetName(name);
    t.SetKey(name);
    t.SetItemColor(color);
    t.SetDescription(description);
    t.SetTimeAdded(added);
    return t;
}

// Every test here runs under the default locale (M/d/yyyy h:mm:ss AM/PM).
class ItemString : public ::testing::Test {
protected:
    void SetUp() override { vb::SetLocale(vb::Locale{}); }
};

}  // namespace

TEST_F(ItemString, GoldenStrings) {
    const double dec13 = vb::DateSerial(1999, 12, 13).value;
    struct Case {
        std::string actual;
        std::string expected;
    } cases[] = {
        {Shortcut("Billing/modMain/Main", "Main", "MembMethodPublic", 0, 0).StoreToString(),
         "20   Billing/modMain/Main4    Main16   MembMethodPublic1    01    0"},
        {Mark("Billing/modMain", 255).StoreToString(), "15   Billing/modMain3    255"},
        {Task("Review", 255, "Totals", dec13).StoreToString(), "6    Review3    2556    Totals10   12/13/1999"},
        {Mark("AB", 255).StoreToString(), "2    AB3    255"},
        {Mark("", 0).StoreToString(), "0    1    0"},
        {Mark("X", -1).StoreToString(), "1    X2    -1"},
        {Shortcut("P/C", "C", "CompClass", -32768, 0).StoreToString(), "3    P/C1    C9    CompClass6    -327681    0"},
        {Task("T", 0, "", vb::DateSerial(2024, 2, 29).value + vb::TimeSerial(13, 5, 9).value).StoreToString(),
         "1    T1    00    20   2/29/2024 1:05:09 PM"},
        // A date part of zero is written as the time alone.
        {Task("T", 0, "", vb::TimeSerial(0, 0, 1).value).StoreToString(), "1    T1    00    11   12:00:01 AM"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST_F(ItemString, ReadsGoldenStrings) {
    ListViewItem s;
    s.GetFromString("20   Billing/modMain/Main4    Main16   MembMethodPublic1    71    0");
    EXPECT_EQ(s.Key(), "Billing/modMain/Main");
    EXPECT_EQ(s.NodeText(), "Main");
    EXPECT_EQ(s.Image(), "MembMethodPublic");
    EXPECT_EQ(s.Tag(), 7);
    EXPECT_EQ(s.ItemColor(), 0);

    TaskItem t;
    t.GetFromString("6    Review3    2556    Totals10   12/13/1999");
    EXPECT_EQ(t.Name(), "Review");
    EXPECT_EQ(t.Key(), "Review");
    EXPECT_EQ(t.ItemColor(), 255);
    EXPECT_EQ(t.Description(), "Totals");
    EXPECT_EQ(t.TimeAdded(), vb::DateSerial(1999, 12, 13).value);
}

TEST_F(ItemString, LengthFieldIsAlwaysFiveCharacters) {
    // Texts beginning with digits and texts with blanks around them come back as they were.
    for (const std::string key : {"1st/2nd", "  padded  ", "12345", " ", "99999x"}) {
        ColoredItem m;
        m.GetFromString(Mark(key, 42).StoreToString());
        EXPECT_EQ(m.Key(), key);
        EXPECT_EQ(m.Color(), 42);
    }
}

// What the reader makes of strings the writer never produces: it never fails and never reads past
// the end; fields it cannot fill keep their defaults.
TEST_F(ItemString, ReaderToleratesDamagedStrings) {
    struct Case {
        std::string text;
        std::string key;
        long color;
    } cases[] = {
        {"", "", 0},
        {"2", "", 0},
        {"2    A", "A", 0},                // cut inside the key
        {"2    AB3    2", "AB", 2},         // cut inside the number: what is there converts
        {"2    AB3    ", "AB", 0},          // number field past the end
        {"     1    5", "", 5},             // five blanks read as length 0
        {"-5   AB", "", 0},                 // a sign is not a digit: length 0
        {"1.5  AB", "A", 0},                // the length is the leading "1"
        {"x    AB", "", 0},
        {"99999AB", "AB", 0},               // a length far past the end yields what is there
        {"2    AB3    abc", "AB", 0},       // not a number: unchanged
        {"2    AB10   9999999999", "AB", 0},  // out of the 32-bit range: unchanged
        {"2    AB5     -12 ", "AB", -12},
    };
    for (const auto& c : cases) {
        ColoredItem m;
        m.GetFromString(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(m.Key(), c.key);
        EXPECT_EQ(m.Color(), c.color);
    }
}

TEST_F(ItemString, TagOutsideSixteenBitsKeepsDefault) {
    ListViewItem s;
    s.GetFromString("1    K1    T1    I5    327681    9");
    EXPECT_EQ(s.Tag(), 0);
    EXPECT_EQ(s.ItemColor(), 9);
}

TEST_F(ItemString, TaskWithForeignOrCutDateKeepsZeroDate) {
    TaskItem foreign;
    foreign.GetFromString("4    Name1    03    abc10   13.12.1999");
    EXPECT_EQ(foreign.Name(), "Name");
    EXPECT_EQ(foreign.Description(), "abc");
    EXPECT_EQ(foreign.TimeAdded(), 0);

    TaskItem cut;
    cut.GetFromString("4    Name1    020   The tail is lo");
    EXPECT_EQ(cut.Description(), "The tail is lo");
    EXPECT_EQ(cut.TimeAdded(), 0);
}

TEST_F(ItemString, FieldLongerThanFiveDigitsIsCutSoLaterFieldsStayInPlace) {
    const std::string huge(100005, 'd');
    TaskItem t;
    t.GetFromString(Task("N", 3, huge, vb::DateSerial(2020, 1, 2).value).StoreToString());
    EXPECT_EQ(t.Description(), huge.substr(0, 99999));
    EXPECT_EQ(t.TimeAdded(), vb::DateSerial(2020, 1, 2).value);
}

TEST_F(ItemString, RandomItemsRoundTrip) {
    std::mt19937 rng(20240601);
    // Characters a name or description may hold: "=", "[", quotes, blanks, Windows-1252 letters.
    std::string alphabet = "abcXYZ019 =[]\"';/\\.,_-\t";
    for (int c = 0x80; c <= 0xFF; ++c) alphabet += static_cast<char>(c);
    const auto text = [&](std::size_t maxLen) {
        std::string s(std::uniform_int_distribution<std::size_t>(0, maxLen)(rng), ' ');
        for (char& ch : s) ch = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        return s;
    };
    const auto number = [&] { return std::uniform_int_distribution<long>(-2147483647L - 1, 2147483647L)(rng); };
    for (int i = 0; i < 300; ++i) {
        const ColoredItem m0 = Mark(text(40), number());
        ColoredItem m;
        m.GetFromString(m0.StoreToString());
        EXPECT_EQ(m.Key(), m0.Key());
        EXPECT_EQ(m.Color(), m0.Color());

        const ListViewItem s0 = Shortcut(text(60), text(30), text(20),
                                         static_cast<short>(std::uniform_int_distribution<int>(-32768, 32767)(rng)),
                                         number());
        ListViewItem s;
        s.GetFromString(s0.StoreToString());
        EXPECT_EQ(s.Key(), s0.Key());
        EXPECT_EQ(s.NodeText(), s0.NodeText());
        EXPECT_EQ(s.Image(), s0.Image());
        EXPECT_EQ(s.Tag(), s0.Tag());
        EXPECT_EQ(s.ItemColor(), s0.ItemColor());

        // Dates to the second, from 1900 to 2099.
        const double day = std::uniform_int_distribution<int>(1, 73049)(rng);
        const int second = std::uniform_int_distribution<int>(0, 86399)(rng);
        const double added = day + vb::TimeSerial(second / 3600, second / 60 % 60, second % 60).value;
        const TaskItem t0 = Task(text(30), number(), text(3000), added);
        TaskItem t;
        t.GetFromString(t0.StoreToString());
        EXPECT_EQ(t.Name(), t0.Name());
        EXPECT_EQ(t.Key(), t0.Name());
        EXPECT_EQ(t.Description(), t0.Description());
        EXPECT_EQ(t.ItemColor(), t0.ItemColor());
        EXPECT_EQ(vb::CStr(vb::Date{t.TimeAdded()}), vb::CStr(vb::Date{added}));
        EXPECT_NEAR(t.TimeAdded(), added, 0.5 / 86400);
    }
}
