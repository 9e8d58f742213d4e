/*
 * Hands tests the repository, fixtures and build folders, which are fixed at compile time by
 * QV_SOURCE_DIR and QV_BINARY_DIR.
 */
#include "tests/support/BuildPaths.h"

namespace test_support {

const char* SourceDir() { return QV_SOURCE_DIR; }

const char* FixturesDir() { return QV_SOURCE_DIR "/tests/fixtures"; }

const char* BinaryDir() { return QV_BINARY_DIR; }

}  // namespace test_support
