#pragma once

// Real file faults for tests, where the platform has them.
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace vexkor::test {

// While one lives, this process may write no file beyond `bytes`: the kernel answers a
// longer write with EFBIG, as a full disk answers with ENOSPC. SIGXFSZ, which would end the
// test, is ignored meanwhile; both are restored afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace vexkor::test
#endif
