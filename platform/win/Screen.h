#pragma once
// `Screen` and `App` of the run time.  The mouse pointer keeps every value it was given so tests
// can check that each hourglass was put back.
#include <string>
#include <vector>

#include "platform/fso/FileSystem.h"

namespace win {

class ScreenObject {
public:
    int MousePointer() const { return pointer_; }
    void MousePointer(int value);
    // The values set, in order (the starting vbDefault is not in it); at least the last 4096.
    const std::vector<int>& MousePointerHistory() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // The screen in twips (1024 x 768 pixels).
    long Width() const { return 1024 * 15; }
    long Height() const { return 768 * 15; }
    long TwipsPerPixelX() const { return 15; }
    long TwipsPerPixelY() const { return 15; }

private:
    int pointer_ = 0;
    std::vector<int> history_;
};

// Scoped hourglass: sets vbHourglass and restores the previous pointer on every path out.
class HourglassScope {
public:
    HourglassScope();
    ~HourglassScope();
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    int previous_;
};

class AppObject {
public:
    // The program's folder is the file system's to know; App.Path is a view of it.
    std::string Path() const { return fso::AppPath(); }
    void Path(const std::string& path) { fso::SetAppPath(path); }
    const std::string& Title() const { return title_; }
    void Title(const std::string& title) { title_ = title; }
    // The help file F1 opens on forms whose controls carry a HelpContextID.
    const std::string& HelpFile() const { return helpFile_; }
    void HelpFile(const std::string& file) { helpFile_ = file; }
    const std::string& EXEName() const { return exeName_; }
    void EXEName(const std::string& name) { exeName_ = name; }

private:
    std::string title_;
    std::string exeName_;
    std::string helpFile_;
};

}  // namespace win
