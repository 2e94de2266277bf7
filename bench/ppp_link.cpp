// Usage: ppp_link NAME
// Makes a PPP-type tun link NAME in the caller's network namespace, brings it
// up, prints "up" once the kernel reports it running, and holds it until
// killed; the link goes with the process. bench/run runs it inside the
// namespace of the program under measurement to put that program online.

#include "TunLink.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s NAME\n", argv[0]);
        return 2;
    }
    try {
        TunLink link(argv[1]);
        link.setUp(true);
        std::printf("up\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ppp_link: %s\n", e.what());
        return 1;
    }
}
