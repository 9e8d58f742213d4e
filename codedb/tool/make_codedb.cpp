// Writes the empty code database the installer ships: make_codedb <path>.  Run at every build: the
// file is replaced when it differs from the layout's (the layout changed, or someone wrote rows
// into it), and left read-only so that no program adopts it as a database of its own.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "codedb/CodeDatabaseLayout.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_codedb <path of Ziruduzoda.dov>\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string fresh = path + ".fresh";
    try {
        std::remove(fresh.c_str());
        codedb::CreateCodeDatabase(fresh);
        struct stat st {};
        const bool exists = ::stat(path.c_str(), &st) == 0;
        if (exists && Bytes(fresh) == Bytes(path)) {
            std::remove(fresh.c_str());
        } else {
            if (exists) std::printf("The shipped code database %s changed: it is made anew.\n", path.c_str());
            if (std::rename(fresh.c_str(), path.c_str()) != 0) {
                std::fprintf(stderr, "make_codedb: cannot replace %s\n", path.c_str());
                return 1;
            }
        }
        ::chmod(path.c_str(), 0444);
    } catch (const std::exception& e) {
        std::remove(fresh.c_str());
        std::fprintf(stderr, "make_codedb: %s\n", e.what());
        return 1;
    }
    return 0;
}
