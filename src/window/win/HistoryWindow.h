#pragma once

#include "Clock.h"
#include "LedgerDays.h"
#include "LedgerFile.h"
#include "LedgerRow.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The history window drawn with GDI: the period's days as bars of online
// time, the allowance's pace and the used line, the forecast's days left
// and daily budget, the period's rows beneath, earlier periods through the
// selector. It reads the file each time it opens and never writes it.
class HistoryWindow {
public:
    static constexpr const wchar_t* ClassName = L"Vadizi.History";
    static constexpr int PeriodsId = 10;

    struct Now {
        std::int32_t allowance = 0;
        std::int64_t used = 0;
        std::int16_t acctDay = 0;
        CalendarDate today;
    };

    HistoryWindow(LedgerFile& file, std::function<Now()> now, HINSTANCE instance);
    ~HistoryWindow();
    HistoryWindow(const HistoryWindow&) = delete;
    HistoryWindow& operator=(const HistoryWindow&) = delete;

    // Shows the window over `owner`, read afresh.
    void open(HWND owner);
    HWND handle() const { return hwnd_; }
    // What the last reading drew: the periods offered and the one shown.
    int periodCount() const { return static_cast<int>(periods_.size()); }
    const LedgerDays& days() const { return days_; }
    const std::wstring& outlook() const { return outlook_; }
    std::size_t rowsShown() const { return shown_.count; }
    void showPeriod(int index);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void reload();
    void paint(HDC dc, const RECT& area);

    LedgerFile& file_;
    std::function<Now()> now_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HWND selector_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<LedgerRow> rows_;
    std::vector<Ledger::Period> periods_;
    Ledger::Period shown_;
    LedgerDays days_;
    int today_ = -1;
    std::wstring outlook_;
};
