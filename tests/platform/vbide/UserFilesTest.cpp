// A save's files are written in one batch whose end syncs their folders: a folder that cannot be
// synced fails the save with the IDE's error, naming the folder, before anyone hears "saved".
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/vb/Error.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/files/UserFiles.h"
#include "platform/vbide/model/Constants.h"
#include "tests/support/NoFileOpens.h"
#include "tests/support/ScratchFolder.h"

namespace vbide {
namespace {

TEST(UserFiles, ASaveWhoseFolderCannotBeSyncedFails) {
    test_support::ScratchFolder dir;
    OneSave save;
    WriteUserFile(dir / "Module1.bas", "Attribute VB_Name = \"Module1\"\r\n");
    long number = 0;
    std::string description;
    {
        const test_support::NoFileOpens closed;
        try {
            save.End();
        } catch (const vb::Error& e) {
            number = e.Number();
            description = e.Description();
        }
    }
    EXPECT_EQ(number, kErrPathFileAccess);
    EXPECT_NE(description.find(std::filesystem::path(dir.Path()).filename().string()), std::string::npos)
        << description;
    EXPECT_NO_THROW(save.End()) << "a batch ends once";
}

}  // namespace
}  // namespace vbide
