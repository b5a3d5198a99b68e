#include "host/process_start.h"

#if defined(_WIN32)

namespace lumora {

// Windows has neither inherited POSIX descriptors nor SIGPIPE.
void prepareProcess() {}

} // namespace lumora

#else

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lumora {

namespace {

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

} // namespace

void prepareProcess()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (isOpen(fd))
            continue;
        // Lower descriptors are filled first, so open() normally returns fd
        // itself; dup2 keeps that true whatever the descriptor table holds.
        const int opened = open("/dev/null", O_RDWR);
        if (opened < 0)
            continue;
        if (opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace lumora

#endif
