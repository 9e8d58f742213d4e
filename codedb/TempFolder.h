#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.  For tests and fixtures.
#include <string>

namespace codedb {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace codedb
