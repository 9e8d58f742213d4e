/*
 * Turns the signal number that vb::RunEnding::Reason reports into the words a run's end says, or
 * "" when no end was asked for. Also holds the messages the Ctrl-C handlers print on the first
 * press and on later presses.
 */
#include "carryover/RunEnd.h"

#include <csignal>

#include "platform/console/EndSignals.h"
#include "platform/vb/RunEnding.h"

namespace carryover {

std::string EndedBy() {
    switch (vb::RunEnding::Reason()) {
        case 0:
            return "";
        case SIGINT:
            return "ended by Ctrl-C";
        case SIGTERM:
            return "ended by SIGTERM";
        case SIGHUP:
            // A SIGHUP is told apart by console::EndSignals::OutputLost. When that is true, the
            // end is put down to standard output failing instead of to a closed terminal.
            return console::EndSignals::OutputLost()
                       ? "ended as standard output could no longer be written (as at a closed terminal)"
                       : "ended by SIGHUP (the terminal was closed)";
        default:
            return "ended by a signal";
    }
}

const char* const kEndingPressSays =
    "\ncarryover: Ctrl-C: carryover ends at its next safe point: an import under way stops between two "
    "passes "
    "(the pass in hand is stored whole or not at all), and a wait for another program's lock gives up within "
    "about 5 seconds, keeping the settings it could not store as a recovery copy\n";
const char* const kLaterPressSays = "\ncarryover: Ctrl-C: already ending; what the run keeps is being kept\n";

}  // namespace carryover
