// The navigation history: insert at the front, remove, clean up and clear, against a real IDE model.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "globals/CGlobals.h"
#include "holdings/HistItems.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProjects.h"

using holdings::HistItems;

namespace {

// Builds modMain's text as twenty empty subs S0 to S19, so every key S(0) to S(19) names a member
// that exists, while kGone names none and counts as a dead entry.
std::string Code() {
    std::string code;
    for (int i = 0; i < 20; ++i) code += "Sub S" + std::to_string(i) + "()\r\nEnd Sub\r\n";
    return code;
}

std::string S(int i) { return "Billing/modMain/S" + std::to_string(i); }
const std::string kGone = "Billing/modMain/Gone";

// One history entry. The defaulted == lets whole 15-slot arrays be compared, and PrintTo, found by
// argument-dependent lookup, makes gtest print failing slots as {key,line,column}.
struct Slot {
    std::string key;
    long line = 0;
    long column = 0;
    friend bool operator==(const Slot&, const Slot&) = default;
};
using Slots = std::array<Slot, 15>;

void PrintTo(const Slot& s, std::ostream* os) { *os << "{" << s.key << "," << s.line << "," << s.column << "}"; }

// Slots from keys; the line and column of slot i are 100 + i and 200 + i, so moves can be followed.
Slots From(const std::vector<std::string>& keys) {
    // Slots past the given keys stay {"",0,0}. For example, From({"a","b"}) gives {a,100,200},
    // {b,101,201} and thirteen empty slots.
    Slots out{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out[i] = Slot{keys[i], 100 + static_cast<long>(i), 200 + static_cast<long>(i)};
    }
    return out;
}

class History : public ::testing::Test {
protected:
    void SetUp() override {
        // Billing holds modMain with S0..S19 and the form frmOrder; the history reaches this model
        // through oG_ to decide whether a path still exists.
        oG_->SetVBInstance(vbide::IdeBuilder().project("Billing").module("modMain", Code()).form("frmOrder").build());
        hist_.SetoG(oG_);
    }

    // Writes all 15 slots, empty ones included, through the indexed setters, so each case starts
    // from exactly its table row.
    void Load(const Slots& slots, bool back) {
        for (int i = 0; i < 15; ++i) {
            const auto& s = slots[static_cast<std::size_t>(i)];
            if (back) {
                hist_.SetHistBackItem(i, s.key);
                hist_.SetHistBackItemLine(i, s.line);
                hist_.SetHistBackItemColumn(i, s.column);
            } else {
                hist_.SetHistNextItem(i, s.key);
                hist_.SetHistNextItemLine(i, s.line);
                hist_.SetHistNextItemColumn(i, s.column);
            }
        }
    }
    Slots Read(bool back) const {
        Slots out{};
        for (int i = 0; i < 15; ++i) {
            auto& s = out[static_cast<std::size_t>(i)];
            s.key = back ? hist_.HistBackItem(i) : hist_.HistNextItem(i);
            s.line = back ? hist_.HistBackItemLine(i) : hist_.HistNextItemLine(i);
            s.column = back ? hist_.HistBackItemColumn(i) : hist_.HistNextItemColumn(i);
        }
        return out;
    }

    std::shared_ptr<globals::CGlobals> oG_ = std::make_shared<globals::CGlobals>();
    HistItems hist_;
};

struct Case {
    const char* name;
    Slots before;
    // Runs against either list; the bool says which one.
    std::function<void(HistItems&, bool back)> action;
    std::function<Slots(Slots)> expected;  // from the slots before
};

// Insert and Remove dispatch to the back or next list, so one table row covers both lists.
void Insert(HistItems& h, bool back, const std::string& key, long line, long col) {
    back ? h.InsertHistBackItem(key, line, col) : h.InsertHistNextItem(key, line, col);
}
void Remove(HistItems& h, bool back, const std::string& key) {
    back ? h.RemoveHistBackItem(key) : h.RemoveHistNextItem(key);
}

std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i < to; ++i) keys.push_back(S(i));
    return keys;
}

}  // namespace

TEST_F(History, OperationsTable) {
    const Case cases[] = {
        {"empty key changes nothing", From(Range(0, 3)), [](HistItems& h, bool b) { Insert(h, b, "", 1, 1); },
         [](Slots s) { return s; }},
        {"new key into a full list drops slot 14", From(Range(0, 15)),
         [](HistItems& h, bool b) { Insert(h, b, S(19), 7, 8); },
         [](Slots s) {
             // A key not yet listed shifts slots 0..13 down by one, so the old slot 14 falls off
             // the end.
             for (int i = 14; i > 0; --i) s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i - 1)];
             s[0] = Slot{S(19), 7, 8};
             return s;
         }},
        {"key in slot 3 moves to the front", From(Range(0, 15)),
         [](HistItems& h, bool b) { Insert(h, b, S(3), 7, 8); },
         [](Slots s) {
             // Slots 0..2 shift into 1..3, overwriting the old copy of S3. Slots 4..14 stay put,
             // so the key is never listed twice.
             for (int i = 3; i > 0; --i) s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i - 1)];
             s[0] = Slot{S(3), 7, 8};
             return s;
         }},
        {"key in slot 0 only takes the new line and column", From(Range(0, 5)),
         [](HistItems& h, bool b) { Insert(h, b, S(0), 7, 8); },
         [](Slots s) {
             // Nothing moves; only slot 0's line and column change.
             s[0] = Slot{S(0), 7, 8};
             return s;
         }},
        {"listed key whose member is gone is removed", From({S(0), S(1), S(2), S(3), S(4), kGone, S(6), S(7)}),
         [](HistItems& h, bool b) { Insert(h, b, kGone, 7, 8); },
         [](Slots s) {
             // kGone sits in slot 5. Inserting it removes it instead of re-adding it, slots 6..14
             // move up, and slot 14 gets an empty key.
             for (int i = 5; i < 14; ++i) s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i + 1)];
             s[14].key = "";
             return s;
         }},
        {"unlisted key whose member is gone changes nothing", From(Range(0, 4)),
         [](HistItems& h, bool b) { Insert(h, b, kGone, 7, 8); }, [](Slots s) { return s; }},
        {"a component path exists and is inserted", From(Range(0, 2)),
         [](HistItems& h, bool b) { Insert(h, b, "Billing/modMain", 1, 1); },
         [](Slots s) {
             // Slots from 2 on are all {"",0,0}, so these two moves equal a full shift by one.
             s[2] = s[1];
             s[1] = s[0];
             s[0] = Slot{"Billing/modMain", 1, 1};
             return s;
         }},
        {"paths of a missing project or component are never inserted", From(Range(0, 2)),
         [](HistItems& h, bool b) {
             // An unknown project and an unknown component are both refused, even though modMain
             // and S1 exist elsewhere.
             Insert(h, b, "Nope/modMain/S1", 1, 1);
             Insert(h, b, "Billing/modNope", 1, 1);
         },
         [](Slots s) { return s; }},
        {"remove takes only the first of two equal keys", From({S(0), S(1), S(0), S(2)}),
         [](HistItems& h, bool b) { Remove(h, b, S(0)); },
         [](Slots s) {
             // The first S0 is removed. The second one, at slot 2, moves up to slot 1 and stays.
             for (int i = 0; i < 14; ++i) s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i + 1)];
             s[14].key = "";
             return s;
         }},
        {"remove of an unlisted or empty key does nothing", From(Range(0, 3)),
         [](HistItems& h, bool b) {
             Remove(h, b, S(9));
             Remove(h, b, "");
         },
         [](Slots s) { return s; }},
        {"a free slot moves along like an entry", From({S(0), "", S(2)}),
         [](HistItems& h, bool b) {
             Insert(h, b, S(5), 7, 8);
             Remove(h, b, S(0));
         },
         [](Slots s) {
             // Insert: S5, S0, "", S2; remove S0: S5, "", S2.
             Slots out{};
             out[0] = Slot{S(5), 7, 8};
             out[1] = s[1];
             out[2] = s[2];
             for (int i = 3; i < 14; ++i) out[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)];
             out[14] = Slot{"", s[13].line, s[13].column};
             return out;
         }},
        {"clean-up removes adjacent dead entries", From({S(0), S(1), kGone, "Billing/modNope/X", S(4), S(5)}),
         [](HistItems& h, bool b) { b ? h.CleanupBackHistory() : h.CleanupNextHistory(); },
         [](Slots s) {
             Slots out = s;
             // Both dead entries at 2 and 3 go. After the first removal the second moves into slot
             // 2 and is checked again. Each removal empties slot 14's key and keeps its line and
             // column, so slots 13 and 14 both end with the old slot 14's line and column.
             for (int i = 2; i < 13; ++i) out[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i + 2)];
             out[13] = Slot{"", s[14].line, s[14].column};
             out[14] = Slot{"", s[14].line, s[14].column};
             return out;
         }},
        {"clean-up passes over free slots", From({S(0), "", kGone, S(3)}),
         [](HistItems& h, bool b) { b ? h.CleanupBackHistory() : h.CleanupNextHistory(); },
         [](Slots s) {
             Slots out = s;
             // The empty slot 1 stays, and only kGone in slot 2 is removed.
             for (int i = 2; i < 14; ++i) out[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i + 1)];
             out[14].key = "";
             return out;
         }},
        {"clear empties keys and keeps lines", From(Range(0, 15)),
         [](HistItems& h, bool b) { b ? h.ClearBackHistory() : h.ClearNextHistory(); },
         [](Slots s) {
             // Clearing empties each key but keeps each line and column, here 100 + i and 200 + i.
             for (auto& slot : s) slot.key = "";
             return s;
         }},
        {"after clear, insert gives slot 0 its own line", From(Range(0, 2)),
         [](HistItems& h, bool b) {
             b ? h.ClearBackHistory() : h.ClearNextHistory();
             Insert(h, b, S(7), 3, 4);
         },
         [](Slots s) {
             for (auto& slot : s) slot.key = "";
             // The cleared keys shift down with their old lines behind the new entry.
             for (int i = 14; i > 0; --i) s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i - 1)];
             s[0] = Slot{S(7), 3, 4};
             return s;
         }},
    };
    for (const bool back : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (back ? " (back)" : " (next)"));
            // Each case calls SetUp again for a fresh IDE and a fresh HistItems. SetoG must be
            // called again, because a HistItems without the globals inserts nothing.
            SetUp();
            hist_ = HistItems();
            hist_.SetoG(oG_);
            Load(c.before, back);
            c.action(hist_, back);
            EXPECT_EQ(Read(back), c.expected(c.before));
            // The other list is never touched.
            EXPECT_EQ(Read(!back), Slots{});
        }
    }
}

TEST_F(History, SixteenInsertsKeepTheFifteenMostRecent) {
    for (int i = 0; i < 20; ++i) hist_.InsertHistBackItem(S(i), i, i);
    for (int slot = 0; slot < 15; ++slot) {
        EXPECT_EQ(hist_.HistBackItem(slot), S(19 - slot));
        EXPECT_EQ(hist_.HistBackItemLine(slot), 19 - slot);
    }
}

TEST_F(History, WithoutGlobalObjectNothingIsInserted) {
    // SetoG is never called here, so the existence check has no model and the insert is refused.
    HistItems lonely;
    lonely.InsertHistBackItem(S(1), 1, 1);
    EXPECT_EQ(lonely.HistBackItem(0), "");
}

TEST_F(History, MemberDeletedFromTheProjectIsCleanedUp) {
    hist_.InsertHistBackItem(S(1), 0, 0);
    // A form's path is a component path and is accepted like a module's.
    hist_.InsertHistBackItem("Billing/frmOrder", 0, 0);
    EXPECT_EQ(hist_.HistBackItem(0), "Billing/frmOrder");
    // The project goes away: every entry dies with it.
    auto ide = oG_->VBInstance();
    // Billing is the only project SetUp builds. Removing it makes both entries dead, so clean-up
    // empties slots 0 and 1.
    ide->VBProjects()->Remove(ide->VBProjects()->Item(1));
    hist_.CleanupBackHistory();
    EXPECT_EQ(hist_.HistBackItem(0), "");
    EXPECT_EQ(hist_.HistBackItem(1), "");
}
