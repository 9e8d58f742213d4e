#pragma once
// One run of the program `quorvane` on a script, as the benchmarks that time a whole run take it:
// its output kept in a log (shown when it fails), the user's own folders kept out of it, and the
// processor time it took (user + system) given back.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

inline double QuorvaneProcessorSeconds(const std::string& quorvane, const std::string& folder,
                                       const std::string& settings, const std::string& script,
                                       const std::string& project, const std::string& log) {
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) setenv(v, folder.c_str(), 1);
        execl(quorvane.c_str(), quorvane.c_str(), "--settings", settings.c_str(), "--script", script.c_str(),
              project.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::fprintf(stderr, "quorvane failed:\n%s\n", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
        std::exit(1);
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
