// Connecting the suite to an IDE with generated projects and disconnecting it again, as the IDE does
// at start-up and shut-down, for growing numbers of projects and components.  Reports the time of
// each connection and disconnection (best of several runs) and the time per component, which stays
// flat when the work grows linearly (the goal: at most 1.5 times as much per component with the most
// components as with the fewest).
//
//   bench_connect [COMPONENTS_PER_PROJECT ...]     (default 500 1000 2000)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/win/Desktop.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string ModuleCode(int index) {
    std::string code;
    for (int p = 0; p < 3; ++p) {
        code += "Public Sub Proc" + std::to_string(p) + "_" + std::to_string(index) + "()\r\n";
        code += "    Dim i As Long\r\n    i = " + std::to_string(p) + "\r\nEnd Sub\r\n\r\n";
    }
    return code;
}

vbide::VBEPtr Generate(int projects, int components) {
    vbide::IdeBuilder builder;
    for (int p = 0; p < projects; ++p) {
        builder.project("Project" + std::to_string(p + 1));
        for (int c = 0; c < components; ++c) builder.module("mod" + std::to_string(c), ModuleCode(c));
    }
    return builder.build();
}

struct Result {
    double connectMs;
    double disconnectMs;
};

Result RunOnce(int projects, int components, const std::shared_ptr<core::ComponentRegistry>& registry) {
    win::Desktop::Reset();
    forms::ScriptedInteraction user;
    forms::InteractionScope scope(user);
    user.CancelFileDialog();  // the code assistant asks once for its database; there is none
    auto vbe = Generate(projects, components);
    auto session = vbide::IdeSession::Create(vbe);
    core::RegisterClasses(session->Registry(), registry);
    session->AddIns()->Register(core::kConnectProgId, "Quorvane", true);

    const auto start = Clock::now();
    session->Startup();
    const auto connected = Clock::now();
    session->Shutdown();
    const auto ended = Clock::now();
    return {Ms(connected - start), Ms(ended - connected)};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {500, 1000, 2000};

    const auto dir = std::filesystem::temp_directory_path() / "qv-bench-connect";
    std::filesystem::create_directories(dir);
    reg::SetSettingsFilePath((dir / "settings.ini").string());
    fso::SetAppPath(dir.string());
    vb::VirtualClock clock;
    vb::SetCurrentClock(&clock);

    auto registry = std::make_shared<core::ComponentRegistry>();
    core::RegisterComponents(*registry);

    std::printf("%8s %10s %12s %14s %14s %16s\n", "projects", "components", "connect ms", "disconnect ms",
                "us/component", "peak RSS MB");
    double fewest = 0, most = 0, usFewest = 0, usMost = 0;
    for (int projects : {1, 2, 4}) {
        for (int components : sizes) {
            Result best{1e300, 1e300};
            for (int run = 0; run < 3; ++run) {
                const Result r = RunOnce(projects, components, registry);
                best.connectMs = std::min(best.connectMs, r.connectMs);
                best.disconnectMs = std::min(best.disconnectMs, r.disconnectMs);
            }
            const double total = static_cast<double>(projects) * components;
            const double us = 1000.0 * (best.connectMs + best.disconnectMs) / total;
            std::printf("%8d %10d %12.2f %14.2f %14.3f %16.1f\n", projects, components, best.connectMs,
                        best.disconnectMs, us, PeakRssKb() / 1024.0);
            if (fewest == 0 || total < fewest) {
                fewest = total;
                usFewest = us;
            }
            if (total > most) {
                most = total;
                usMost = us;
            }
        }
    }
    // Linear: the time per component with the most components against the fewest.
    const double growth = usFewest > 0 ? usMost / usFewest : 0.0;
    std::printf("goal: time per component at %.0f components at most 1.5 x that at %.0f: %.2f x, %s\n", most, fewest,
                growth, growth <= 1.5 ? "holds" : "NOT MET");
    vb::SetCurrentClock(nullptr);
    win::Desktop::Reset();
    reg::SetSettingsFilePath("");
    std::filesystem::remove_all(dir);
    return growth <= 1.5 ? 0 : 1;
}
