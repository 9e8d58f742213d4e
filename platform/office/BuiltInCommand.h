#pragma once
// A command of the host application that its bars carry under a fixed identifier (Save Project,
// Start, the project window, ...).  Every control with that identifier, the host's own and the
// copies an add-in makes, shows the command's caption and face when created, and is enabled
// exactly while the command is.  The host fills in what the command does.
#include <cstdint>
#include <functional>
#include <string>

namespace vb {
class Error;
}

namespace office {

class BuiltInCommand {
  public:
    BuiltInCommand(long id, std::string caption, long faceId, std::function<void()> action);
    BuiltInCommand(const BuiltInCommand&) = delete;
    BuiltInCommand& operator=(const BuiltInCommand&) = delete;

    long Id() const { return id_; }
    const std::string& Caption() const { return caption_; }
    long FaceId() const { return faceId_; }

    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled) { enabled_ = enabled; }

    // Performs the command (nothing for a command without an action).
    void Run();
    // Performs it for code (an add-in's Execute): a failure goes to the host's report, as the
    // host shows its own commands' errors, and the caller sees none.  Without a report it raises.
    void RunForCode();
    void OnFailure(std::function<void(const vb::Error&)> report) { report_ = std::move(report); }
    // How many times it ran: a click compares it before and after the sinks, so that a sink that
    // executes the command itself does not make the click run it a second time.
    std::uint64_t RunCount() const { return runs_; }

  private:
    long id_;
    std::string caption_;
    long faceId_;
    std::function<void()> action_;
    std::function<void(const vb::Error&)> report_;
    bool enabled_ = true;
    std::uint64_t runs_ = 0;
};

}  // namespace office
