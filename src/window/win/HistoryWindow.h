#pragma once

#include "Clock.h"
#include "LedgerDays.h"
#include "LedgerFile.h"
#include "LedgerRow.h"

#include <windows.h>

#include <functional>
#include <string>
#include <array>
#include <vector>

// The history window drawn with GDI: the period's days as bars of online
// time, the allowance's pace and the used line, the forecast's days left
// and daily budget, the period's rows beneath (latest first, scrolled as a
// list is), earlier periods through the selector. It reads the file each
// time it opens, and again while open whenever the ledger has written; it
// never writes it.
class HistoryWindow {
public:
    static constexpr const wchar_t* ClassName = L"Vadizi.History";
    static constexpr int PeriodsId = 10;
    // The chart's place, drawn by the window beneath it: what a reader finds there.
    static constexpr int ChartId = 11;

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
    // The ledger wrote: an open window reads the file again, keeping the
    // period and the rows in view; a hidden one waits for its next open.
    void ledgerChanged();
    // Rows scrolled past, from the latest, and how many fit below the chart.
    std::size_t firstRowShown() const { return scroll_; }
    std::size_t rowsFit() const;
    // Where the last paint drew the table's texts, the heading's first, each
    // as wide as GDI measured it.
    const std::vector<RECT>& tableTexts() const { return tableTexts_; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK closingKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR window);
    static constexpr UINT ChangedMessage = WM_APP + 1;
    void reload(bool keepPlace);
    void scrollTo(std::ptrdiff_t row);
    void updateScrollBar();
    int lineHeight() const;
    void paint(HDC dc, const RECT& area);
    static std::array<std::wstring, 5> heads();
    static std::array<std::wstring, 5> cells(const LedgerRow& row);
    std::array<int, 6> columnEdges(HDC dc, int left) const;
    void fitTable();
    void placeChart();
    std::wstring daysText() const;

    LedgerFile& file_;
    std::function<Now()> now_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HWND selector_ = nullptr;
    HWND chart_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<LedgerRow> rows_;
    std::vector<Ledger::Period> periods_;
    Ledger::Period shown_;
    LedgerDays days_;
    int today_ = -1;
    std::wstring outlook_;
    std::size_t scroll_ = 0;
    int wheel_ = 0; // a high-resolution wheel's delta short of a notch
    std::vector<RECT> tableTexts_;
};
