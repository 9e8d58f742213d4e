#pragma once
// How a run of carryover was asked to end (console::EndSignals), in the words its end says it with.
#include <string>

namespace carryover {

// "ended by Ctrl-C", "ended by SIGTERM", "ended by SIGHUP (the terminal was closed)"; "" while the
// run was not asked to end.
std::string EndedBy();

// What the first Ctrl-C that ends the run says at once, and what a later one says (for the signal
// handlers: they live as long as the program).
extern const char* const kEndingPressSays;
extern const char* const kLaterPressSays;

}  // namespace carryover
