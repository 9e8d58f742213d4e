/*
 * Drives a sqlite3 child over pipes. Each Run sends the SQL followed by a .print of a marker line,
 * then waits until the marker appears in the output. It returns what was printed between the
 * output's earlier end and the marker.
 */
#include "tests/support/SqliteShell.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace test_support {

namespace {

const std::string kDone = "-- done --";

ChildProcess::Body Sqlite3(const std::string& file) {
    return [file](int input, int output) {
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::close(input);
        ::close(output);
        ::execlp("sqlite3", "sqlite3", "-batch", file.c_str(), static_cast<char*>(nullptr));
        // Reached only if execlp fails; 127 is the exit status shells use for a command not found.
        return 127;
    };
}

}  // namespace

SqliteShell::SqliteShell(const std::string& file) : shell_("sqlite3", Sqlite3(file)) {
    Run(".timeout 5000");
}

std::string SqliteShell::Run(const std::string& sql) {
    const std::size_t from = shell_.Output().size();
    shell_.Send(sql + "\n.print '" + kDone + "'\n");
    const std::string marker = kDone + "\n";
    if (!shell_.WaitFor(marker, from)) throw std::runtime_error("sqlite3 ended: " + shell_.Output().substr(from));
    const std::string& output = shell_.Output();
    return output.substr(from, output.find(marker, from) - from);
}

}  // namespace test_support
