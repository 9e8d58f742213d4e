/*
 * Holds the state every command-bar control shares and guards each accessor with CheckAlive.
 * Dispatch joins a click to its sinks and a built-in command: it raises click_, then runs the
 * command unless a sink cancelled it or already ran it. Delete takes the control out of its parent
 * bar's CommandBarControls and then marks it deleted. As converts a base pointer to a button,
 * pop-up or combo box, raising an error when the kind is wrong.
 */
#include "platform/office/CommandBarControl.h"

#include <utility>

#include "platform/office/BuiltInCommand.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarComboBox.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"

namespace office {

CommandBarControl::CommandBarControl(long type, long id, BuiltInCommandPtr command, std::string parameter,
                                     bool temporary)
    : type_(type),
      id_(id),
      command_(std::move(command)),
      parameter_(std::move(parameter)),
      temporary_(temporary) {
    // The command's caption is copied once here, so from then on the control's caption is its own.
    if (command_) caption_ = command_->Caption();
}

CommandBarControl::~CommandBarControl() = default;

void CommandBarControl::CheckAlive() const {
    if (deleted_) throw vb::Error(vb::kErrObjectRequired);
}

long CommandBarControl::Type() const {
    CheckAlive();
    return type_;
}

long CommandBarControl::Id() const {
    CheckAlive();
    return id_;
}

bool CommandBarControl::BuiltIn() const {
    CheckAlive();
    return command_ != nullptr;
}

std::string CommandBarControl::Caption() const {
    CheckAlive();
    return caption_;
}

void CommandBarControl::Caption(const std::string& caption) {
    CheckAlive();
    caption_ = caption;
}

std::string CommandBarControl::TooltipText() const {
    CheckAlive();
    return tooltip_;
}

void CommandBarControl::TooltipText(const std::string& text) {
    CheckAlive();
    tooltip_ = text;
}

bool CommandBarControl::BeginGroup() const {
    CheckAlive();
    return beginGroup_;
}

void CommandBarControl::BeginGroup(bool begins) {
    CheckAlive();
    beginGroup_ = begins;
}

bool CommandBarControl::Enabled() const {
    CheckAlive();
    // The effective state ANDs the control's own flag with the command's. Setting it true does not
    // enable a copy whose command is disabled.
    return enabled_ && (!command_ || command_->Enabled());
}

void CommandBarControl::Enabled(bool enabled) {
    CheckAlive();
    enabled_ = enabled;
}

bool CommandBarControl::Visible() const {
    CheckAlive();
    return visible_;
}

void CommandBarControl::Visible(bool visible) {
    CheckAlive();
    visible_ = visible;
}

std::string CommandBarControl::Tag() const {
    CheckAlive();
    return tag_;
}

void CommandBarControl::Tag(const std::string& tag) {
    CheckAlive();
    tag_ = tag;
}

std::string CommandBarControl::Parameter() const {
    CheckAlive();
    return parameter_;
}

void CommandBarControl::Parameter(const std::string& parameter) {
    CheckAlive();
    parameter_ = parameter;
}

long CommandBarControl::Index() const {
    CheckAlive();
    const auto bar = parent_.lock();
    // The bar is held weakly, so if the bar no longer exists this raises error 91 instead of
    // dereferencing it.
    if (!bar) throw vb::Error(vb::kErrObjectRequired);
    return bar->Controls()->IndexOf(*this);
}

CommandBarPtr CommandBarControl::Parent() const {
    CheckAlive();
    // This returns nullptr when the bar has already been destroyed.
    return parent_.lock();
}

void CommandBarControl::Execute() {
    CheckAlive();
    // Enabled() includes the built-in command's state, so a copy of a disabled command fails here.
    if (!Enabled())
        throw vb::Error(kErrMethodFailed, "Method 'Execute' of object 'CommandBarControl' failed");
    Dispatch(true);
}

bool CommandBarControl::UserClick() {
    CheckAlive();
    // This tests visible_ directly. Only plain buttons act on a click; pop-ups and combo boxes
    // return false.
    if (type_ != msoControlButton || !visible_ || !Enabled()) return false;
    Dispatch();
    return true;
}

void CommandBarControl::Dispatch(bool forCode) {
    // The owning pointer keeps this object alive until Dispatch returns, even if a sink deletes
    // the control and its bar drops the last other owner.
    const auto self = shared_from_this();  // a sink may delete the control
    const auto command = command_;
    // RunCount is recorded before the sinks run. If a sink calls Execute and the count goes from 4
    // to 5, the command is not run a second time below.
    const auto runsBefore = command ? command->RunCount() : 0;
    bool handled = false;
    bool cancelDefault = false;
    // When an Execute is nested inside a sink, the sinks are skipped. That inner call still has
    // its own fresh flags, so it performs the command.
    if (!raising_) {
        raising_ = true;
        try {
            click_.Raise(self, handled, cancelDefault);
        } catch (...) {
            // The guard is cleared before rethrowing, so a throwing sink does not leave the
            // control unable to raise Click again.
            raising_ = false;
            throw;
        }
        raising_ = false;
    }
    // Only cancelDefault and the run count decide whether the command runs; `handled` is passed to
    // the sinks but never read here.
    if (command && !cancelDefault && command->RunCount() == runsBefore) {
        if (forCode)
            command->RunForCode();
        else
            command->Run();
    }
}

void CommandBarControl::Delete() {
    CheckAlive();
    // The owning pointer keeps this object alive while Remove erases the bar's pointer to it,
    // which may be the last other owner.
    const auto self = shared_from_this();
    if (const auto bar = parent_.lock()) bar->Controls()->Remove(*this);
    MarkDeleted();
}

void CommandBarControl::MarkDeleted() {
    deleted_ = true;
    parent_.reset();
}

// Nothing raises error 91 and a control of another kind raises error 13.
template <class T>
std::shared_ptr<T> As(const CommandBarControlPtr& control) {
    if (!control) throw vb::Error(vb::kErrObjectRequired);
    auto typed = std::dynamic_pointer_cast<T>(control);
    if (!typed) throw vb::Error(vb::kErrTypeMismatch);
    return typed;
}

// These explicit instantiations are the only forms of As that other files can link against.
template CommandBarButtonPtr As<CommandBarButton>(const CommandBarControlPtr&);
template CommandBarPopupPtr As<CommandBarPopup>(const CommandBarControlPtr&);
template CommandBarComboBoxPtr As<CommandBarComboBox>(const CommandBarControlPtr&);

}  // namespace office
