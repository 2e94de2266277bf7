// Tells the program's window that the machine is about to sleep or has woken,
// with the messages the system sends, and returns once the window has
// handled them.
//   vadizi_power suspend|resume
// or prints the two counters the program may time a session by, in ms:
//   vadizi_power clocks

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

bool send(HWND window, WPARAM event)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_POWERBROADCAST, event, 0, SMTO_NORMAL, 30000, &answer) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "clocks") == 0) {
        ULONGLONG units = 0;
        QueryUnbiasedInterruptTime(&units);
        std::printf("%llu %lu\n", units / 10000, GetTickCount());
        return 0;
    }
    const bool suspend = argc == 2 && std::strcmp(argv[1], "suspend") == 0;
    if (argc != 2 || (!suspend && std::strcmp(argv[1], "resume") != 0)) {
        std::printf("usage: vadizi_power suspend|resume|clocks\n");
        return 2;
    }
    const HWND window = FindWindowW(L"Vadizi.FrmMain", nullptr);
    if (!window) {
        std::printf("no Vadizi window\n");
        return 1;
    }
    // A wake from a sleep the user asked for brings both resume messages, the automatic one first.
    const bool sent = suspend ? send(window, PBT_APMSUSPEND)
                              : send(window, PBT_APMRESUMEAUTOMATIC) && send(window, PBT_APMRESUMESUSPEND);
    if (!sent) {
        std::printf("could not send: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("sent\n");
    return 0;
}
