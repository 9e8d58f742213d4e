#pragma once
// The file text VB6 writes for a new component of a kind (vbext_ct_*): header only, no code.
// `controls` is a block of `Begin ... End` lines placed inside a designer's root block.
#include <string>

namespace vbide {

std::string NewComponentText(long type, const std::string& name, const std::string& controls = "");

}  // namespace vbide
