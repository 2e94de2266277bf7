// The Win32 window in each language compiled into the program, under Wine at
// the DPI its prefix gives: every fixed label and button translated, with its
// access key, and whole in its room in the fitted font; the captions from the
// same table; with no table exactly the English of the layout. The history
// window's table in each language: every text of a row of each kind drawn
// whole, clear of the next column's, inside the window; its chart read by
// MSAA as a line a day in the language.
// Prints one line per failed check and exits non-zero when there is any.

#include "Fakes.h"
#include "FrmMain.h"
#include "HistoryWindow.h"
#include "LedgerFakes.h"
#include "OptionsDialog.h"
#include "WinCatalogue.h"
#include "WinText.h"
#include "WindowLayout.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace WindowLayout;

namespace {

int failures = 0;

void check(const std::string& what, bool ok)
{
    if (ok)
        return;
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
}

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring textOf(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// The rows of the options dialog's connection list, read inside its own
// modal loop, which then is cancelled.
std::vector<std::wstring> listRows;
void CALLBACK readConnections(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM found) -> BOOL {
        if (IsWindowVisible(w) && GetDlgItem(w, OptionsDialog::ConnectionsId)) {
            *reinterpret_cast<HWND*>(found) = w;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    const HWND list = GetDlgItem(dialog, OptionsDialog::ConnectionsId);
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t text[300] = L"";
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 300;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        listRows.push_back(text);
    }
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

struct Room {
    Id id;
    int padding; // as the fitted font counts it
};
constexpr Room Rooms[] = {{LabState, 0}, {Label3, 0}, {Label4, 0}, {Label6, 0},
                          {Labtitle, 4}, {CmdSave, 8}, {CmdCancel, 8}};

void speaks(const WinCatalogue::Language* language, const std::string& name)
{
    WinCatalogue::use(language);
    MemoryStore store;
    store.lists["Connections"] = {"Gone"};
    ScriptedProbe probe;
    probe.named = {{"B\xc3\xbcro", "phone-book entry"}};
    HandClock clock;
    RecordingAlerts alerts;
    FrmMain window{store, probe, clock, alerts, ".", GetModuleHandleW(nullptr)};
    const HWND main = window.handle();
    window.show();
    pump();
    const std::wstring english[] = {L"Online time left", L"< Time allowance", L"< Time used",
                                    L"< End of month day else enter 0", L"Vadizi 0.0.0 - by the Vadizi developers",
                                    L"&Update", L"&Cancel"};
    const HDC dc = GetDC(main);
    for (std::size_t i = 0; i < std::size(Rooms); ++i) {
        const HWND element = GetDlgItem(main, FrmMain::ControlId + Rooms[i].id);
        const std::wstring text = textOf(element);
        const std::string what = name + " " + std::string(Elements[Rooms[i].id].name) + " \"" + utf8Text(text) + "\"";
        if (!language)
            check(what + " is the English", text == english[i]);
        else
            check(what + " is translated", text != english[i]);
        check(what + " keeps its access key",
              (text.find(L'&') != std::wstring::npos) == (english[i].find(L'&') != std::wstring::npos));
        std::wstring drawn = text;
        for (std::size_t at = drawn.find(L'&'); at != std::wstring::npos; at = drawn.find(L'&', at))
            drawn.erase(at, 1);
        const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(element, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, drawn.c_str(), static_cast<int>(drawn.size()), &size);
        SelectObject(dc, before);
        RECT room{};
        GetClientRect(element, &room);
        check(what + " whole: " + std::to_string(size.cx + Rooms[i].padding) + " px in "
                  + std::to_string(room.right) + " at " + std::to_string(GetDeviceCaps(dc, LOGPIXELSY)) + " DPI",
              size.cx + Rooms[i].padding <= room.right);
    }
    ReleaseDC(main, dc);
    ShowWindow(main, SW_RESTORE);
    pump();
    const std::wstring offline = textOf(main);
    check(name + " restored caption \"" + utf8Text(offline) + "\"",
          language ? offline != L"Vadizi Offline" : offline == L"Vadizi Offline");

    // The kinds beside the names in the options dialog's list.
    SendMessageW(GetDlgItem(main, FrmMain::ControlId + CmdSetup), BM_CLICK, 0, 0);
    pump();
    listRows.clear();
    SetTimer(nullptr, 0, 50, readConnections);
    SendMessageW(GetDlgItem(main, OptionsDialog::CommandId), BM_CLICK, 0, 0);
    pump();
    const std::vector<std::wstring> englishRows{L"B\u00fcro (phone-book entry)", L"Gone (not there now)"};
    check(name + " options dialog lists two rows", listRows.size() == 2);
    for (std::size_t i = 0; i < listRows.size() && i < 2; ++i) {
        const std::string what = name + " list row \"" + utf8Text(listRows[i]) + "\"";
        check(what + (language ? " is translated" : " is the English"),
              language ? listRows[i] != englishRows[i] : listRows[i] == englishRows[i]);
        check(what + " names the connection", listRows[i].find(i == 0 ? L"B\u00fcro" : L"Gone") == 0);
    }
    SendMessageW(main, WM_CLOSE, 0, 0);
    pump();
}

// A period with a row of each kind and a session of each end, one of them
// under a long connection name.
constexpr const char* EveryKind =
    "2026-07-01,rollover,2026-07-01T00:00:00+02:00,2026-07-01T00:00:00+02:00,0,,,0,0\n"
    "2026-07-01,setup,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,600,,,0,600\n"
    "2026-07-01,correction,2026-07-02T08:00:00+02:00,2026-07-02T08:00:00+02:00,60,,,600,660\n"
    "2026-07-01,session,2026-07-03T10:00:00+02:00,2026-07-03T21:59:59+02:00,43199,Mobile broadband (roaming),dropped,660,43859\n"
    "2026-07-01,session,2026-07-04T10:00:00+02:00,2026-07-04T11:00:00+02:00,3600,ppp0,closed,43859,47459\n"
    "2026-07-01,session,2026-07-05T10:00:00+02:00,2026-07-05T11:00:00+02:00,3600,ppp0,logged out,47459,51059\n"
    "2026-07-01,session,2026-07-06T10:00:00+02:00,2026-07-06T11:00:00+02:00,3600,ppp0,killed,51059,54659\n"
    "2026-07-01,session,2026-07-07T10:00:00+02:00,2026-07-07T10:30:00+02:00,1800,ppp0,open,54659,56459\n";

std::wstring msaaDescription(HWND control)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))
        || !object)
        return L"(no object)";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT read = object->get_accDescription(self, &text);
    object->Release();
    std::wstring said = read == S_OK && text ? std::wstring(text, SysStringLen(text)) : L"(none)";
    SysFreeString(text);
    return said;
}

std::wstring englishChart; // the chart's description in English, read first

void historyFits(const WinCatalogue::Language* language, const std::string& name)
{
    WinCatalogue::use(language);
    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n" + EveryKind;
    HistoryWindow history(file, [] { return HistoryWindow::Now{108000, 56459, 0, {7, 7, 2026}}; },
                          GetModuleHandleW(nullptr));
    history.open(nullptr);
    pump();
    RedrawWindow(history.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<RECT>& texts = history.tableTexts();
    RECT client{};
    GetClientRect(history.handle(), &client);
    // The window grows to its table as far as the screen goes; a screen too
    // narrow for it (1024 pixels at 192 DPI) leaves the window as wide as it.
    RECT work{}, frame{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(history.handle(), &frame);
    const bool screenWide = frame.right - frame.left >= work.right - work.left;
    check(name + " history: the heading and a row at least drawn, " + std::to_string(texts.size() / 5) + " lines were",
          texts.size() >= 2 * 5 && texts.size() % 5 == 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string where = name + " history line " + std::to_string(i / 5) + " column " + std::to_string(i % 5);
        if (i % 5 + 1 < 5 && i + 1 < texts.size())
            check(where + " ends at " + std::to_string(texts[i].right) + ", past the next column's "
                      + std::to_string(texts[i + 1].left),
                  texts[i].right < texts[i + 1].left);
        check(where + " ends at " + std::to_string(texts[i].right) + ", outside the window's "
                  + std::to_string(client.right),
              texts[i].right <= client.right || screenWide);
    }
    // 1 to 7 July, the 3rd's eleven hours and more with the locale's decimal mark.
    const std::wstring chart = msaaDescription(GetDlgItem(history.handle(), HistoryWindow::ChartId));
    wchar_t mark[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8);
    check(name + " chart: a line a day", std::count(chart.begin(), chart.end(), L'\n') == 6);
    check(name + " chart: the 3rd's time online", chart.find(std::wstring(L"12") + mark + L"0") != std::wstring::npos);
    if (!language)
        englishChart = chart;
    else
        check(name + " chart: the lines are translated", chart != englishChart);
    SendMessageW(history.handle(), WM_CLOSE, 0, 0);
    pump();
}

} // namespace

int main()
{
    speaks(nullptr, "English");
    historyFits(nullptr, "English");
    for (std::size_t i = 0; i < WinCatalogue::LanguageCount; ++i) {
        const std::string name = "language " + std::to_string(WinCatalogue::Languages[i].primary);
        speaks(&WinCatalogue::Languages[i], name);
        historyFits(&WinCatalogue::Languages[i], name);
    }
    std::printf("languages: %zu languages, %d failed checks\n", WinCatalogue::LanguageCount, failures);
    return failures == 0 && WinCatalogue::LanguageCount == 5 ? 0 : 1;
}
