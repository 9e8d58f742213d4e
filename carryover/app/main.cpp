// carryover: the settings import tool, its window run at a prompt or from a script, or one import
// straight from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "carryover/CarryoverProgram.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return carryover::RunCarryover(args, std::cin, std::cout, std::cerr);
}
