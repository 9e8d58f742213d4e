#pragma once
// A command that cannot do what the script asked: an unknown window, item or option, no answer
// where one is needed, an assertion that does not hold.  The interpreter reports it with the
// script line and stops; it is never the platform's error (vb::Error) nor a bug of ours.  Its text
// is Windows-1252, like every name it quotes.
#include <stdexcept>
#include <string>

namespace console {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace console
