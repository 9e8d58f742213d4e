#pragma once

// Where the tests find the repository and the build they run from.  Only BuildPaths.cpp is compiled
// with these folders, so that every other test file compiles the same in a clone in another folder
// and the compiler cache serves it there.

namespace test_support {

// The repository's root.
const char* SourceDir();
// tests/fixtures of the repository.
const char* FixturesDir();
// The build folder (its programs, the shipped code database).
const char* BinaryDir();

}  // namespace test_support
