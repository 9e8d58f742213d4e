#pragma once
// The application under which the suite's windows keep their settings.
namespace shared {

inline constexpr const char* kApp = "Quorvane";

}  // namespace shared
