// The GDI history window under Wine with its real scroll bar: a period of
// more rows than fit is scrolled to its oldest by the bar and the wheel,
// and a window left open follows what the ledger writes.

#include "HistoryWindow.h"
#include "LedgerFakes.h"
#include "SessionLedger.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void check(const std::string& what, std::size_t got, std::size_t want)
{
    if (got == want)
        return;
    ++failures;
    std::printf("FAIL %s: got %zu, want %zu\n", what.c_str(), got, want);
}

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

SCROLLINFO scrollBar(HWND window)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, SB_VERT, &info);
    return info;
}

std::string sessionLine(int n)
{
    char line[200];
    const int day = 1 + n / 10;
    std::snprintf(line, sizeof line,
                  "2026-07-01,session,2026-07-%02dT%02d:00:00+02:00,2026-07-%02dT23:00:00+02:00,60,Dial-up,dropped,%d,%d\n",
                  day, 10 + n % 10, day, n * 60, n * 60 + 60);
    return line;
}

} // namespace

int historyWindowFailures()
{
    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n"
                "2026-07-01,rollover,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,0,,,4800,0\n";
    for (int n = 0; n < 40; ++n)
        file.text += sessionLine(n);
    ObservedLedgerFile observed(file);
    HistoryWindow history(observed, [] { return HistoryWindow::Now{108000, 2400, 0, {10, 7, 2026}}; },
                          GetModuleHandleW(nullptr));
    observed.onWritten([&history] { history.ledgerChanged(); });
    history.open(nullptr);
    pump();
    const HWND shown = history.handle();
    check("the period's rows", history.rowsShown(), 41);
    const std::size_t fit = history.rowsFit();
    check("fewer fit than there are (41 rows)", fit > 0 && fit < 41, true);
    SCROLLINFO bar = scrollBar(shown);
    check("the scroll bar's range is the rows", static_cast<std::size_t>(bar.nMax - bar.nMin + 1), 41);
    check("its page is what fits", bar.nPage, fit);
    check("it shows the latest first", static_cast<std::size_t>(bar.nPos), 0);

    SendMessageW(shown, WM_VSCROLL, SB_LINEDOWN, 0);
    check("a line down", history.firstRowShown(), 1);
    SendMessageW(shown, WM_VSCROLL, SB_BOTTOM, 0);
    check("the bottom shows the oldest row last", history.firstRowShown(), 41 - fit);
    check("the bar follows", static_cast<std::size_t>(scrollBar(shown).nPos), 41 - fit);
    SendMessageW(shown, WM_VSCROLL, SB_PAGEDOWN, 0);
    check("no further than the oldest", history.firstRowShown(), 41 - fit);

    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    SendMessageW(shown, WM_VSCROLL, SB_TOP, 0);
    SendMessageW(shown, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    check("a notch of the wheel down", history.firstRowShown(), std::min<std::size_t>(lines, 41 - fit));
    SendMessageW(shown, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA / 2)), 0);
    SendMessageW(shown, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA / 2)), 0);
    check("two half notches up are one", history.firstRowShown(), 0);
    UpdateWindow(shown);

    // The ledger of a running count writes through the same file while the window is open.
    HandLedgerClock wall;
    wall.day = 10;
    wall.month = 7;
    SessionLedger ledger(observed, wall, [] { return std::string("Dial-up"); }, nullptr);
    ledger.sessionStarted(2400);
    pump();
    check("the new session's row shows", history.rowsShown(), 42);
    SendMessageW(shown, WM_VSCROLL, SB_BOTTOM, 0);
    check("and scrolls with the rest", history.firstRowShown(), 42 - fit);
    wall.seconds = 30;
    ledger.sessionCheckpoint(30);
    pump();
    check("a checkpoint keeps the place", history.firstRowShown(), 42 - fit);
    check("and the rows", history.rowsShown(), 42);

    SendMessageW(shown, WM_CLOSE, 0, 0);
    ledger.sessionEnded(60, SessionLog::SessionEnd::Dropped);
    ledger.usedTimeSet(2460, 3000);
    pump();
    check("a hidden window reads nothing", history.rowsShown(), 42);
    history.open(nullptr);
    pump();
    check("until it opens again", history.rowsShown(), 43);
    check("at the latest rows", history.firstRowShown(), 0);
    return failures;
}
