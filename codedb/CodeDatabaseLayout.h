#pragma once
// The layout of the shared code database "Ziruduzoda.dov": its four tables with their fields and
// indexes, and the creation of an empty file with that layout (what the installer ships; the
// suite only ever opens an existing file).
#include <string>
#include <vector>

#include "platform/dao/TableDef.h"

namespace codedb {

inline constexpr const char* kFileName = "Ziruduzoda.dov";

// Categories, CodeChunks, MacroDefs, CPBuffers.
std::vector<dao::TableDef> CodeDatabaseLayout();

// Creates the file with the four empty tables; raises 3204 when the file exists.  The file is
// written under a temporary name and renamed, so a half-made database never carries the name.
void CreateCodeDatabase(const std::string& path);

}  // namespace codedb
