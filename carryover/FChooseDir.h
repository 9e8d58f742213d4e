#pragma once
// The modal folder picker of the import window: a chooser control and a line telling whether the
// folder holds a code database.  One window per question; GetPath returns "" when cancelled.
#include <memory>
#include <string>
#include <vector>

#include "carryover/ChooseDir.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/vb/Event.h"

namespace carryover {

class FChooseDir : public forms::Form {
public:
    FChooseDir();
    ~FChooseDir() override;

    std::string GetPath(const std::string& InitialPath, const std::string& WndCaption = "");

    void ChooseDir1_ButtonClicked();
    void ChooseDir1_SelectionChanged();

    std::shared_ptr<forms::Label> Label1;
    std::shared_ptr<ChooseDir> ChooseDir1;
    std::shared_ptr<forms::Label> txtFound;

private:
    std::vector<vb::Connection> events_;
};

// The status line for a folder (here and in the import window).
inline constexpr const char* kFolderHasDatabase = "This folder contains a 'Ziruduzoda.dov' file.";
inline constexpr const char* kFolderHasNoDatabase = "This folder does not contain a 'Ziruduzoda.dov' file.";

}  // namespace carryover
