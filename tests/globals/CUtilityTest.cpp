/*
 * Checks CUtility's static text helpers on file paths and separators, and that the computer name
 * is never empty while fetching the user name does not throw.
 */
#include <gtest/gtest.h>

#include "globals/CUtility.h"

using globals::CUtility;

TEST(CUtility, TextHelpers) {
    EXPECT_EQ(CUtility::GetFileName("C:\\src\\App.vbp"), "App.vbp");
    EXPECT_EQ(CUtility::GetFileName("/home/u/App.vbp"), "App.vbp");
    EXPECT_EQ(CUtility::GetFileName("App.vbp"), "App.vbp");
    EXPECT_EQ(CUtility::GetFileName(""), "");
    // A path ending in a separator has nothing after it, so the file name is empty, not the
    // folder's name.
    EXPECT_EQ(CUtility::GetFileName("dir/"), "");

    EXPECT_EQ(CUtility::GetTextBefore("Billing/modMain/Main", "/"), "Billing");
    // When the separator is missing, or stands first as in "/x", there is no text before it and
    // the result is empty.
    EXPECT_EQ(CUtility::GetTextBefore("Billing", "/"), "");
    EXPECT_EQ(CUtility::GetTextBefore("/x", "/"), "");
    EXPECT_EQ(CUtility::GetTextAfter("Billing/modMain/Main", "/"), "modMain/Main");
    EXPECT_EQ(CUtility::GetTextAfter("Billing", "/"), "");
    // A separator longer than one character is skipped whole, so only "b" follows "::".
    EXPECT_EQ(CUtility::GetTextAfter("a::b", "::"), "b");
}

TEST(CUtility, SystemNames) {
    EXPECT_FALSE(CUtility::GetComputerName().empty());
    // The user name may legitimately be unknown in a bare container; it must not fail.
    (void)CUtility::GetUserName();
}
