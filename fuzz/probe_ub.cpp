// Not a fuzz target: proof that the fuzz build stops at undefined behaviour.  tools/fuzz.sh runs it
// on an input whose first four bytes are INT_MAX and fails when it runs through.
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(int)) return 0;
    volatile int value = 0;
    int read = 0;
    std::memcpy(&read, data, sizeof read);
    value = read;
    volatile int next = value + 1;  // a signed overflow for INT_MAX
    (void)next;
    return 0;
}
