/*
 * Both write paths append the characters to the record and pass them on to the target; sync
 * flushes only the target and leaves the record as it is.
 */
#include "platform/console/OutputRecorder.h"

namespace console {

OutputRecorder::int_type OutputRecorder::overflow(int_type ch) {
    // An end-of-file marker records nothing, yet it still reports success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    recorded_ += c;
    target_.put(c);
    return ch;
}

std::streamsize OutputRecorder::xsputn(const char* s, std::streamsize n) {
    recorded_.append(s, static_cast<std::size_t>(n));
    target_.write(s, n);
    return n;
}

int OutputRecorder::sync() {
    target_.flush();
    return 0;
}

}  // namespace console
