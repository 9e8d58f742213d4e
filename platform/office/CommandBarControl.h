#pragma once
// What every control of a command bar has: a kind, an identifier, caption, tooltip, group start,
// enabled and visible state, a tag and a parameter, its place in its bar, Execute and Delete.
//
// A control whose identifier names a built-in command is a copy of that command: it starts with
// the command's caption (and face, for a button) and is enabled only while the command is.
// Clicking it, or calling Execute, raises the Click of every CommandBarEvents sink on it and then
// performs the command, unless a sink cancelled the default or the command already ran inside a
// sink (a sink that executes the command itself must not make one click run it twice).
//
// Once deleted, the object stays valid in the hands that hold it but every member raises error 91.
#include <memory>
#include <string>

#include "platform/office/Fwd.h"
#include "platform/vb/Event.h"

namespace office {

class CommandBarControl : public std::enable_shared_from_this<CommandBarControl> {
  public:
    virtual ~CommandBarControl();
    CommandBarControl(const CommandBarControl&) = delete;
    CommandBarControl& operator=(const CommandBarControl&) = delete;

    long Type() const;
    long Id() const;
    bool BuiltIn() const;

    std::string Caption() const;
    void Caption(const std::string& caption);
    std::string TooltipText() const;
    void TooltipText(const std::string& text);
    bool BeginGroup() const;
    void BeginGroup(bool begins);
    // A copy of a built-in command is enabled only while the command is, whatever it was set to.
    bool Enabled() const;
    void Enabled(bool enabled);
    bool Visible() const;
    void Visible(bool visible);
    std::string Tag() const;
    void Tag(const std::string& tag);
    std::string Parameter() const;
    void Parameter(const std::string& parameter);

    // 1-based place in the bar's controls.
    long Index() const;
    // The bar that holds the control (for a control of a pop-up, the pop-up's own bar).
    CommandBarPtr Parent() const;

    // What a click does, without a user: raises the sinks' Click and performs a built-in command.
    // A disabled control raises kErrMethodFailed.
    void Execute();
    // Takes the control (and what a pop-up holds) off its bar.
    void Delete();

    // --- What a user does ---
    // A click on the control: false (and nothing happens) when it is hidden or disabled, or when it
    // is a pop-up or combo box, which opens rather than acts.
    virtual bool UserClick();

    // --- For holders and the host ---
    bool IsDeleted() const noexcept { return deleted_; }
    bool Temporary() const noexcept { return temporary_; }
    BuiltInCommandPtr Command() const noexcept { return command_; }
    // False for a control whose click nobody handles: no built-in command, no sink.
    bool HasAction() const { return command_ != nullptr || click_.HandlerCount() > 0; }

  protected:
    CommandBarControl(long type, long id, BuiltInCommandPtr command, std::string parameter, bool temporary);

    // Raises error 91 for a deleted control.
    void CheckAlive() const;
    // The sinks, then the built-in command as the click rule says (`forCode`: for an Execute, see
    // BuiltInCommand::RunForCode).
    void Dispatch(bool forCode = false);
    // Marks this control and what it holds as deleted.
    virtual void MarkDeleted();

  private:
    friend class CommandBar;
    friend class CommandBarControls;
    friend class CommandBarEvents;

    long type_;
    long id_;
    BuiltInCommandPtr command_;
    std::string caption_;
    std::string tooltip_;
    bool beginGroup_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tag_;
    std::string parameter_;
    bool temporary_;
    bool deleted_ = false;
    // Set while the sinks of this control are being raised: an Execute of the same control from a
    // sink performs the command but does not raise the sinks again.
    bool raising_ = false;
    std::weak_ptr<CommandBar> parent_;
    // The sinks (CommandBarEvents objects) connect here.
    vb::Event<CommandBarControlPtr, bool&, bool&> click_;
};

// The control as the kind the caller expects; error 13 when it is another kind, 91 for Nothing.
template <class T>
std::shared_ptr<T> As(const CommandBarControlPtr& control);

}  // namespace office
