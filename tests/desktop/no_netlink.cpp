// Loaded into the real program with LD_PRELOAD: every netlink socket is
// refused, as by a kernel or a sandbox that forbids them, so the program
// cannot list its links; every other socket is made as usual.

#include <dlfcn.h>
#include <sys/socket.h>

#include <cerrno>

extern "C" int socket(int domain, int type, int protocol)
{
    if (domain == AF_NETLINK) {
        errno = EACCES;
        return -1;
    }
    using Socket = int (*)(int, int, int);
    static const auto real = reinterpret_cast<Socket>(dlsym(RTLD_NEXT, "socket"));
    return real(domain, type, protocol);
}
