#pragma once
// Makes writes fail as on a full disk, for the life of one object: no write of this process may
// reach beyond Bytes into a file (the write fails with EFBIG instead of raising SIGXFSZ). Needs
// neither a small file system nor privileges.

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t Bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (::getrlimit(RLIMIT_FSIZE, &FOld) != 0 || ::sigaction(SIGXFSZ, &ignore, &FOldAction) != 0)
            throw std::runtime_error("cannot limit the file size");
        struct rlimit limited = FOld;
        limited.rlim_cur = Bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
            ::sigaction(SIGXFSZ, &FOldAction, nullptr);
            throw std::runtime_error("cannot limit the file size");
        }
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        ::sigaction(SIGXFSZ, &FOldAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit FOld {};
    struct sigaction FOldAction {};
};
