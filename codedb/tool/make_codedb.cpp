// Writes the empty code database the installer ships: make_codedb <path>.  An existing file is
// replaced, since the build regenerates it whenever the layout changes.
#include <cstdio>
#include <exception>

#include "codedb/CodeDatabaseLayout.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_codedb <path of Ziruduzoda.dov>\n");
        return 2;
    }
    try {
        std::remove(argv[1]);
        codedb::CreateCodeDatabase(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_codedb: %s\n", e.what());
        return 1;
    }
    return 0;
}
