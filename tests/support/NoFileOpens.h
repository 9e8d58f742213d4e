#pragma once
// While one lives, this process may open no file (its limit of open files is 0): what must open one,
// such as the sync of a folder, fails as it would with every descriptor in use.
#include <sys/resource.h>

namespace test_support {

class NoFileOpens {
public:
    NoFileOpens() {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFileOpens() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    NoFileOpens(const NoFileOpens&) = delete;
    NoFileOpens& operator=(const NoFileOpens&) = delete;

private:
    rlimit old_{};
};

}  // namespace test_support
