#pragma once

#include <sys/resource.h>
#include <csignal>

// A full disk for the length of a scope: no file of this process can grow past `bytes`, and the write that
// would is refused (EFBIG) instead of ending the process. Unlike a read-only folder this stops root too,
// and unlike a small mounted file system it needs no privileges.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &original_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = original_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &original_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit original_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};
