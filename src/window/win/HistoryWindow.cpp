#include "HistoryWindow.h"

#include "Said.h"

#include "Contrast.h"
#include "Forecast.h"
#include "WinLocaleText.h"
#include "WinText.h"
#include "WinAccessibleNames.h"
#include "WindowLayout.h"
#include "WindowOwner.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

Contrast::Rgb rgbOf(COLORREF c) { return {GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0}; }

COLORREF colorOf(const Contrast::Rgb& c)
{
    const auto byte = [](double v) { return static_cast<BYTE>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return RGB(byte(c.r), byte(c.g), byte(c.b));
}

// The sign is written apart from the digits, since dividing a negative number would put a minus in
// each part: -3725 becomes -1:02:05.
std::wstring duration(std::int64_t seconds)
{
    const std::int64_t s = std::llabs(seconds);
    wchar_t text[48];
    std::swprintf(text, 48, L"%ls%lld:%02lld:%02lld", seconds < 0 ? L"-" : L"", s / 3600, s / 60 % 60, s % 60);
    return text;
}

int textWidth(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

HistoryWindow::HistoryWindow(LedgerFile& file, std::function<Now()> now, HINSTANCE instance)
    : file_(file), now_(std::move(now)), instance_(instance)
{
}

HistoryWindow::~HistoryWindow()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
    // The selector draws with this font, so it is deleted after the window is gone.
    if (font_)
        DeleteObject(font_);
}

void HistoryWindow::open(HWND owner)
{
    if (!hwnd_) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance_;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = ClassName;
        RegisterClassExW(&windowClass);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        // Owned by the main window: it goes with it, and stays above it.
        CreateWindowExW(0, ClassName, said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "Vadizi History")).c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT, 600, 480,
                        owner, nullptr, instance_, this);
        if (!hwnd_)
            return;
        selector_ = CreateWindowExW(0, L"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST,
                                    8, 8, 220, 200, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(PeriodsId)),
                                    instance_, nullptr);
        if (font_)
            SendMessageW(selector_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        WinAccessibleNames::name(selector_, wideText(WindowLayout::withoutAccessKey(
                                                UserText::translated("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "&Period:")))));
        SetWindowSubclass(selector_, closingKeys, 0, reinterpret_cast<DWORD_PTR>(hwnd_));
        // Draws nothing: the window, which clips no children, paints the
        // chart through it, and the system passes a wheel or a right click
        // on it on to the window. A reader meets the chart as one object.
        WNDCLASSEXW chartClass{};
        chartClass.cbSize = sizeof chartClass;
        chartClass.lpfnWndProc = DefWindowProcW;
        chartClass.hInstance = instance_;
        chartClass.lpszClassName = L"Vadizi.HistoryChart";
        RegisterClassExW(&chartClass);
        chart_ = CreateWindowExW(WS_EX_TRANSPARENT, chartClass.lpszClassName, nullptr, WS_CHILD | WS_VISIBLE,
                                 0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ChartId)), instance_,
                                 nullptr);
        WinAccessibleNames::name(chart_, said("HistoryChart", QT_TRANSLATE_NOOP("HistoryChart", "Online time by day")),
                                 ROLE_SYSTEM_CHART);
        placeChart();
    }
    reload(false);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
}

void HistoryWindow::ledgerChanged()
{
    // Told from within the ledger's write: the reading waits for the loop.
    if (hwnd_)
        PostMessageW(hwnd_, ChangedMessage, 0, 0);
}

void HistoryWindow::reload(bool keepPlace)
{
    const std::size_t periodsBefore = periods_.size();
    const int chosen = keepPlace ? static_cast<int>(SendMessageW(selector_, CB_GETCURSEL, 0, 0)) : 0;
    const std::size_t scrolled = keepPlace ? scroll_ : 0;
    rows_.clear();
    outlook_.clear();
    std::string text;
    std::string error;
    std::wstring trouble;
    const LedgerFile::Read got = file_.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Failed || got == LedgerFile::Read::Busy) {
        trouble = wideText(error);
    } else if (got == LedgerFile::Read::Ok) {
        Ledger::ReadResult read = Ledger::read(text);
        if (read.ok)
            rows_ = std::move(read.rows);
        else
            trouble = wideText(read.error);
    }
    periods_ = Ledger::periods(rows_);
    SendMessageW(selector_, CB_RESETCONTENT, 0, 0);
    for (std::size_t k = periods_.size(); k-- > 0;) {
        const std::wstring since = WinLocaleText::shortDate(rows_[periods_[k].first].period);
        const std::string from = k + 1 == periods_.size()
                                     ? UserText::translated("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "This period, from %1"))
                                     : UserText::translated("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "From %1"));
        const std::wstring item = wideText(UserText::arg(from, utf8Text(since)));
        SendMessageW(selector_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    if (periods_.empty())
        SendMessageW(selector_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "This period")).c_str()));
    // An earlier period keeps its place among those offered, latest first.
    int index = std::max(chosen, 0);
    if (index > 0 && periods_.size() > periodsBefore)
        index += static_cast<int>(periods_.size() - periodsBefore);
    index = std::min(index, std::max(static_cast<int>(periods_.size()) - 1, 0));
    SendMessageW(selector_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    showPeriod(index);
    scrollTo(static_cast<std::ptrdiff_t>(scrolled));
    if (!trouble.empty())
        outlook_ = wideText(UserText::arg(
            UserText::translated("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "The history cannot be read: %1")),
            utf8Text(trouble)));
}

void HistoryWindow::showPeriod(int index)
{
    const Now now = now_ ? now_() : Now{};
    shown_ = {};
    if (index >= 0 && static_cast<std::size_t>(index) < periods_.size())
        shown_ = periods_[periods_.size() - 1 - static_cast<std::size_t>(index)];
    CalendarDate first = now.today;
    CalendarDate last = now.today;
    today_ = -1;
    if (index <= 0) {
        const Forecast f = makeForecast(now.allowance, now.used, now.acctDay, now.today);
        first = f.periodStart;
        last = f.periodEnd;
        today_ = static_cast<int>(Ledger::dayNumber(now.today) - Ledger::dayNumber(first));
        outlook_ = wideText(UserText::arg(
            UserText::arg(UserText::translated("HistoryView",
                                               QT_TRANSLATE_NOOP("HistoryView", "Days left: %1   Daily budget: %2")),
                          std::to_string(f.daysLeft)),
            f.dailyBudgetText()));
    } else if (shown_.count > 0) {
        Ledger::parseDate(rows_[shown_.first].period, first);
        last = makeForecast(0, 0, now.acctDay, first).periodEnd;
        CalendarDate lastRow;
        if (Ledger::parseDate(rows_[shown_.first + shown_.count - 1].start, lastRow)
            && Ledger::dayNumber(lastRow) > Ledger::dayNumber(last))
            last = lastRow;
        outlook_ = wideText(UserText::arg(
            UserText::translated("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "Used in this period: %1")),
            utf8Text(duration(shown_.used))));
    }
    days_ = Ledger::layOut(rows_, shown_.first, shown_.count, first, last, now.allowance);
    if (chart_)
        WinAccessibleNames::describe(chart_, daysText());
    scroll_ = 0;
    updateScrollBar();
    if (hwnd_) {
        fitTable();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

// What the chart draws, as a reader hears it: a line a day, to today in the
// current period, with the day's time online, the used time by its end and
// the allowance's pace.
std::wstring HistoryWindow::daysText() const
{
    const std::size_t n = days_.online.size();
    const std::size_t shown = today_ >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(today_) + 1, n) : n;
    const std::string line = UserText::translated(
        "HistoryChart", QT_TRANSLATE_NOOP("HistoryChart", "%1: %2 online, %3 used by the day's end, against a pace of %4"));
    std::wstring text;
    for (std::size_t i = 0; i < shown; ++i) {
        const CalendarDate d = Ledger::dateOfDay(Ledger::dayNumber(days_.first) + static_cast<std::int64_t>(i));
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
        const auto h = [](std::int64_t seconds) { return utf8Text(WinLocaleText::hours(seconds)); };
        if (i > 0)
            text += L'\n';
        text += wideText(UserText::args(line, {utf8Text(WinLocaleText::shortDate(iso)), h(days_.online[i]),
                                               h(days_.usedBy[i]), h(days_.pace[i])}));
    }
    return text;
}

int HistoryWindow::lineHeight() const
{
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ oldFont = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd_, dc);
    return tm.tmHeight + 2;
}

// As paint lays the table out: its head at three fifths of the height, then the rows.
std::size_t HistoryWindow::rowsFit() const
{
    if (!hwnd_)
        return 0;
    RECT area;
    GetClientRect(hwnd_, &area);
    const int line = lineHeight();
    const int firstRow = area.top + (area.bottom - area.top) * 3 / 5 + line + 2;
    return area.bottom > firstRow && line > 0 ? static_cast<std::size_t>((area.bottom - firstRow) / line) : 0;
}

void HistoryWindow::scrollTo(std::ptrdiff_t row)
{
    const std::size_t fit = rowsFit();
    const std::size_t last = shown_.count > fit ? shown_.count - fit : 0;
    const std::size_t at = row < 0 ? 0 : std::min(static_cast<std::size_t>(row), last);
    if (at == scroll_)
        return updateScrollBar();
    scroll_ = at;
    updateScrollBar();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void HistoryWindow::updateScrollBar()
{
    if (!hwnd_)
        return;
    const std::size_t fit = rowsFit();
    if (scroll_ + fit > shown_.count)
        scroll_ = shown_.count > fit ? shown_.count - fit : 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = shown_.count > 0 ? static_cast<int>(shown_.count) - 1 : 0;
    info.nPage = static_cast<UINT>(fit);
    info.nPos = static_cast<int>(scroll_);
    // Hidden while every row fits.
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

std::array<std::wstring, 5> HistoryWindow::heads()
{
    return {said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "Start")),
            said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "End")),
            said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "Time")),
            said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "Connection")),
            said("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "How"))};
}

std::array<std::wstring, 5> HistoryWindow::cells(const LedgerRow& row)
{
    return {WinLocaleText::dateTime(row.start), WinLocaleText::endTime(row.start, row.end), duration(row.seconds),
            wideText(row.connection),
            wideText(UserText::translated("Ledger", row.kind == LedgerRow::Kind::Session ? Ledger::endName(row.ended)
                                                                                           : Ledger::kindName(row.kind)))};
}

// Each column as wide as its longest text in the period, heading included,
// and a gap of two average characters before the next; the last edge is
// where the last column's longest text ends.
std::array<int, 6> HistoryWindow::columnEdges(HDC dc, int left) const
{
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    std::array<int, 5> widest{};
    const auto widen = [&](const std::array<std::wstring, 5>& texts) {
        for (int c = 0; c < 5; ++c)
            widest[c] = std::max(widest[c], textWidth(dc, texts[c]));
    };
    widen(heads());
    for (std::size_t k = 0; k < shown_.count; ++k)
        widen(cells(rows_[shown_.first + k]));
    std::array<int, 6> edges{};
    edges[0] = left;
    for (int c = 1; c < 5; ++c)
        edges[c] = edges[c - 1] + widest[c - 1] + 2 * tm.tmAveCharWidth;
    edges[5] = edges[4] + widest[4];
    return edges;
}

// A window narrower than its table grows to show it whole, as far as the
// screen's work area goes; one the user made wider keeps its width.
void HistoryWindow::fitTable()
{
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ oldFont = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int needed = columnEdges(dc, 8)[5] + 2 * tm.tmAveCharWidth;
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd_, dc);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (needed <= client.right)
        return;
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(frame.right - frame.left + needed - client.right, work.right - work.left);
    const int x = std::min<int>(frame.left, work.right - width);
    SetWindowPos(hwnd_, nullptr, std::max<int>(x, work.left), frame.top, width, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Over the chart as paint lays it out: from below the period choice to the
// table's head, the hours' labels and the days' numbers included.
void HistoryWindow::placeChart()
{
    RECT area{};
    GetClientRect(hwnd_, &area);
    RECT choice{};
    GetWindowRect(selector_, &choice);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&choice), 2);
    const int top = std::max<int>(choice.bottom + 2, area.top + 36);
    const int tableTop = area.top + (area.bottom - area.top) * 3 / 5;
    MoveWindow(chart_, area.left, top, area.right - area.left, std::max(tableTop - top, 0), FALSE);
}

void HistoryWindow::paint(HDC dc, const RECT& area)
{
    const HGDIOBJ oldFont = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int line = tm.tmHeight + 2;
    TextOutW(dc, 240, 12, outlook_.c_str(), static_cast<int>(outlook_.size()));

    const int tableTop = area.top + (area.bottom - area.top) * 3 / 5;
    const RECT plot{area.left + 56, area.top + 44, area.right - 12, tableTop - line - 8};
    const std::size_t n = days_.online.size();
    if (n > 0 && plot.right - plot.left > 20 && plot.bottom - plot.top > 20) {
        std::int64_t top = 3600;
        for (std::size_t i = 0; i < n; ++i)
            top = std::max({top, days_.pace[i], days_.usedBy[i], days_.online[i]});
        const auto y = [&](std::int64_t s) {
            return plot.bottom - static_cast<int>(static_cast<double>(std::max<std::int64_t>(s, 0)) / static_cast<double>(top)
                                                  * (plot.bottom - plot.top));
        };
        const double step = static_cast<double>(plot.right - plot.left) / static_cast<double>(n);
        const auto x = [&](std::size_t i) { return plot.left + static_cast<int>(step * static_cast<double>(i)); };

        // The system's colours, each made to stand out from the window's by 3:1.
        const Contrast::Rgb background = rgbOf(GetSysColor(COLOR_WINDOW));
        const auto stand = [&](Contrast::Rgb wanted) { return colorOf(Contrast::against(wanted, background)); };
        const HPEN grid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ oldPen = SelectObject(dc, grid);
        for (int k = 0; k <= 4; ++k) {
            const int yy = y(top * k / 4);
            MoveToEx(dc, plot.left, yy, nullptr);
            LineTo(dc, plot.right, yy);
            const std::wstring label = WinLocaleText::hours(top * k / 4);
            RECT r{area.left, yy - line / 2, plot.left - 4, yy + line / 2};
            DrawTextW(dc, label.c_str(), -1, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
        }
        const HBRUSH bar = CreateSolidBrush(stand(rgbOf(GetSysColor(COLOR_HIGHLIGHT))));
        for (std::size_t i = 0; i < n; ++i) {
            const int w = std::max(1, static_cast<int>(step * 0.7));
            const RECT r{x(i) + static_cast<int>(step * 0.15), y(days_.online[i]), x(i) + static_cast<int>(step * 0.15) + w,
                         plot.bottom};
            FillRect(dc, &r, bar);
            const CalendarDate d = Ledger::dateOfDay(Ledger::dayNumber(days_.first) + static_cast<std::int64_t>(i));
            if (n <= 16 || i % 2 == 0) {
                const std::wstring day = std::to_wstring(d.day);
                TextOutW(dc, x(i), plot.bottom + 2, day.c_str(), static_cast<int>(day.size()));
            }
        }
        DeleteObject(bar);

        const HPEN pace = CreatePen(PS_DASH, 1, stand(rgbOf(GetSysColor(COLOR_GRAYTEXT))));
        SelectObject(dc, pace);
        MoveToEx(dc, plot.left, y(0), nullptr);
        for (std::size_t i = 0; i < n; ++i)
            LineTo(dc, x(i + 1), y(days_.pace[i]));
        const std::size_t usedDays = today_ >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(today_) + 1, n) : n;
        const bool over = usedDays > 0 && days_.usedBy[usedDays - 1] > days_.pace[usedDays - 1];
        const HPEN used = CreatePen(PS_SOLID, 2, stand(over ? Contrast::OverPace : rgbOf(GetSysColor(COLOR_HOTLIGHT))));
        SelectObject(dc, used);
        MoveToEx(dc, plot.left, y(days_.usedBefore), nullptr);
        for (std::size_t i = 0; i < usedDays; ++i)
            LineTo(dc, x(i + 1), y(days_.usedBy[i]));
        SelectObject(dc, oldPen);
        DeleteObject(grid);
        DeleteObject(pace);
        DeleteObject(used);
    }

    // The rows, latest first, from the scrolled one on, as many as fit.
    int yy = tableTop;
    const std::array<int, 6> columns = columnEdges(dc, area.left + 8);
    tableTexts_.clear();
    const auto put = [&](const std::array<std::wstring, 5>& texts) {
        for (int c = 0; c < 5; ++c) {
            TextOutW(dc, columns[c], yy, texts[c].c_str(), static_cast<int>(texts[c].size()));
            tableTexts_.push_back(RECT{columns[c], yy, columns[c] + textWidth(dc, texts[c]), yy + line});
        }
    };
    put(heads());
    yy += line + 2;
    for (std::size_t k = shown_.count - std::min(scroll_, shown_.count); k-- > 0 && yy + line <= area.bottom;) {
        put(cells(rows_[shown_.first + k]));
        yy += line;
    }
    SelectObject(dc, oldFont);
}

// Escape and Ctrl+W close the window from the period choice, which has the
// keyboard; Escape with its list dropped only closes the list.
LRESULT CALLBACK HistoryWindow::closingKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR window)
{
    if (message == WM_KEYDOWN
        && ((wParam == VK_ESCAPE && !SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            || (wParam == 'W' && (GetKeyState(VK_CONTROL) & 0x8000)))) {
        PostMessageW(reinterpret_cast<HWND>(window), WM_CLOSE, 0, 0);
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, closingKeys, 0);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK HistoryWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = windowOwner(hwnd, message, lParam, &HistoryWindow::hwnd_);
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == PeriodsId && HIWORD(wParam) == CBN_SELCHANGE) {
            self->showPeriod(static_cast<int>(SendMessageW(self->selector_, CB_GETCURSEL, 0, 0)));
            return 0;
        }
        break;
    case WM_SIZE:
        if (self->chart_)
            self->placeChart();
        self->updateScrollBar();
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_VSCROLL: {
        const auto at = static_cast<std::ptrdiff_t>(self->scroll_);
        const auto page = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(self->rowsFit()), 1);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: self->scrollTo(at - 1); break;
        case SB_LINEDOWN: self->scrollTo(at + 1); break;
        case SB_PAGEUP: self->scrollTo(at - page); break;
        case SB_PAGEDOWN: self->scrollTo(at + page); break;
        case SB_TOP: self->scrollTo(0); break;
        case SB_BOTTOM: self->scrollTo(PTRDIFF_MAX); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            if (GetScrollInfo(hwnd, SB_VERT, &info))
                self->scrollTo(info.nTrackPos);
            break;
        default: break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        self->wheel_ += GET_WHEEL_DELTA_WPARAM(wParam);
        const int notches = self->wheel_ / WHEEL_DELTA;
        self->wheel_ -= notches * WHEEL_DELTA;
        // WHEEL_PAGESCROLL asks for a page a notch.
        const std::ptrdiff_t step = lines == WHEEL_PAGESCROLL
                                        ? std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(self->rowsFit()), 1)
                                        : static_cast<std::ptrdiff_t>(lines);
        self->scrollTo(static_cast<std::ptrdiff_t>(self->scroll_) - notches * step);
        return 0;
    }
    case ChangedMessage:
        if (IsWindowVisible(hwnd))
            self->reload(true);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        RECT area;
        GetClientRect(hwnd, &area);
        self->paint(dc, area);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        // Hidden, not destroyed: the next open reads the file again.
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
