#pragma once
// The host drives the IDE through the shared text console (commands split into words, answers to
// the questions the suite asks, steps in dialogs); its own code names those pieces as its own.
#include "platform/console/AnswerSource.h"
#include "platform/console/CommandError.h"
#include "platform/console/CommandInterrupt.h"
#include "platform/console/CommandLine.h"
#include "platform/console/ControlActions.h"
#include "platform/console/DialogScript.h"
#include "platform/console/ErrorText.h"
#include "platform/console/HostInteraction.h"
#include "platform/console/KeyNames.h"
#include "platform/console/OutputRecorder.h"
#include "platform/console/TerminalAnswers.h"

namespace host {

using console::AnswerSource;
using console::ClickControl;
using console::ClickKind;
using console::ClickWindow;
using console::CommandError;
using console::CommandInterrupt;
using console::DialogScript;
using console::ErrorText;
using console::FindControl;
using console::HostInteraction;
using console::KeyStroke;
using console::OutputRecorder;
using console::PathAsWritten;
using console::ParseKey;
using console::SetControlValue;
using console::SplitCommandLine;
using console::TerminalAnswers;
using console::Word;

}  // namespace host
