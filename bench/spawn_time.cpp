// Usage: spawn_time RUNS -- PROGRAM [ARGS...]
// Runs PROGRAM RUNS times, its output to /dev/null, and prints the median
// wall time of one run, fork to reaped exit, in microseconds.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: spawn_time RUNS -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> us;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execvp(argv[3], argv + 3);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto t1 = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
            std::fprintf(stderr, "spawn_time: %s did not run\n", argv[3]);
            return 1;
        }
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    const std::size_t n = us.size();
    std::printf("%.1f\n", n % 2 ? us[n / 2] : (us[n / 2 - 1] + us[n / 2]) / 2);
    return 0;
}
