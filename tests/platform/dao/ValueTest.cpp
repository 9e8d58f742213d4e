// dao::Value: Null apart from everything else, and the language's conversions.
#include <gtest/gtest.h>

#include "platform/dao/Value.h"
#include "platform/vb/Error.h"

namespace {

// Equality compares the kind as well as the content: Null differs from empty text and from zero,
// and Long 1, Double 1.0 and True are all unequal.
TEST(Value, KindsAndEquality) {
    EXPECT_TRUE(dao::Value().IsNull());
    EXPECT_FALSE(dao::Value("").IsNull());
    EXPECT_NE(dao::Value(), dao::Value(""));
    EXPECT_NE(dao::Value(), dao::Value(0));
    EXPECT_NE(dao::Value(1), dao::Value(1.0));
    EXPECT_NE(dao::Value(true), dao::Value(1));
    EXPECT_EQ(dao::Value("x"), dao::Value(std::string("x")));
    EXPECT_EQ(dao::Value::FromDate(2.5).Kind(), dao::ValueKind::Date);
    EXPECT_EQ(dao::Value(7L).Kind(), dao::ValueKind::Long);
}

TEST(Value, Conversions) {
    // Halves round to the even neighbour, so 2.5 gives 2 and -3.5 gives -4; True converts to -1.
    EXPECT_EQ(dao::Value(2.5).AsLong(), 2);
    EXPECT_EQ(dao::Value(-3.5).AsLong(), -4);
    EXPECT_EQ(dao::Value(true).AsLong(), -1);
    EXPECT_EQ(dao::Value(" 12 ").AsLong(), 12);
    EXPECT_EQ(dao::Value(0.1).AsText(), "0.1");
    EXPECT_EQ(dao::Value(-42).AsText(), "-42");
    EXPECT_EQ(dao::Value(false).AsText(), "False");
    // A date is a day count with the time of day as its fraction: .375 of a day is 9:00 AM, a
    // whole number prints no time, and 0.75 alone prints only the time.
    EXPECT_EQ(dao::Value::FromDate(46027.375).AsText(), "1/5/2026 9:00:00 AM");
    EXPECT_EQ(dao::Value::FromDate(46027).AsText(), "1/5/2026");
    EXPECT_EQ(dao::Value::FromDate(0.75).AsText(), "6:00:00 PM");
    EXPECT_EQ(dao::Value("&H10").AsLong(), 16);
    EXPECT_EQ(dao::Value("1/5/2026").AsDate(), 46027.0);
    EXPECT_TRUE(dao::Value("TRUE").AsBoolean());
    EXPECT_FALSE(dao::Value("0").AsBoolean());
    // TryStep returns the error number the step raised: Null raises 94, while text that cannot be
    // read raises 13, including empty text and a "0x" prefix, which unlike "&H" is not taken as
    // hex.
    EXPECT_EQ(vb::TryStep([] { dao::Value().AsText(); }), 94);
    EXPECT_EQ(vb::TryStep([] { dao::Value().AsLong(); }), 94);
    EXPECT_EQ(vb::TryStep([] { dao::Value("x1").AsLong(); }), 13);
    EXPECT_EQ(vb::TryStep([] { dao::Value("").AsDouble(); }), 13);
    EXPECT_EQ(vb::TryStep([] { dao::Value("0x1A").AsDouble(); }), 13);
    EXPECT_EQ(vb::TryStep([] { dao::Value("soon").AsDate(); }), 13);
}

}  // namespace
