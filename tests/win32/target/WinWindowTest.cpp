// Drives the Win32 FrmMain under Wine with its real controls, over the shared
// rules on fakes: a store in memory, a scripted probe, a hand-set clock.
// Prints one line per failed check and exits non-zero when there is any.

#include "BothWindows.h"
#include "HistoryWindow.h"
#include "LedgerFakes.h"
#include "OptionsDialog.h"
#include "WinText.h"
#include "WinWindowScene.h"
#include "WindowLayout.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace WindowLayout;

namespace {

std::string narrowFrom(const std::wstring& text) { return narrow(text.c_str()); }

// The window's tool tip control.
HWND tipsOf(HWND main)
{
    // Carries the wanted owner into the enumeration and the found window out of it, since the
    // callback gets a single pointer-sized argument.
    struct Search { HWND owner; HWND tips; } search{main, nullptr};
    // A tool tip control is a top-level window owned by the main window, not its child, so
    // GetDlgItem would not find it. Matching the owner keeps out a tip control that belongs to
    // another window.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            wchar_t name[64] = L"";
            GetClassNameW(w, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(w, GW_OWNER) == s->owner)
                s->tips = w;
            // A FALSE result ends the enumeration, so the search stops at the first match.
            return s->tips == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.tips;
}

// The tip control finds a tool by hwnd and uId together, so both must match what FrmMain
// registered. The text pointer is the buffer for an answer and may be null when just the rectangle
// is wanted.
TTTOOLINFOW timeTool(HWND main, wchar_t* text)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = main;
    tool.uId = FrmMain::TimeTipId;
    tool.lpszText = text;
    return tool;
}

// The text of the time text's tool, as the window's tool tip control holds it.
std::string timeTipOf(HWND main)
{
    // With no control found, a readable text comes back, so the calling check fails with a clear
    // message.
    const HWND tips = tipsOf(main);
    if (!tips)
        return "(no tool tip control)";
    wchar_t text[512] = L"";
    TTTOOLINFOW tool = timeTool(main, text);
    // The 512 is the buffer's size in characters and keeps the answer inside it.
    SendMessageW(tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return narrow(text);
}

// The inverse of Scene::element: control ids are ControlId plus the index in Elements. An id
// outside the table gives "(none)" instead of an index past its end.
std::string nameOf(HWND control)
{
    const int id = GetDlgCtrlID(control) - FrmMain::ControlId;
    return id >= 0 && id < ElementCount ? std::string(Elements[id].name) : "(none)";
}

void startsMinimizedThenShowsTheCompactStrip()
{
    Scene s;
    s.window.show();
    pump(s.main());
    // The window starts as an icon, so its caption is where the time can be read; the open window
    // shows the name instead.
    check("starts minimized", IsIconic(s.main()) != FALSE);
    check("the minimized caption", textOf(s.main()), "15:00:00 Online time left");
    const LONG style = GetWindowLongW(s.main(), GWL_STYLE);
    check("a fixed border with minimize and no maximize",
          (style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX) && !(style & WS_THICKFRAME));
    s.restore();
    check("restored caption", textOf(s.main()), "Vadizi Offline");
    check("LabTime", textOf(s.element(LabTime)), "15:00:00");
    check("LabState", textOf(s.element(LabState)), "Online time left");
    RECT outer{};
    GetWindowRect(s.main(), &outer);
    check("restored at the top-left corner", outer.left == 0 && outer.top == 0);
    RECT client{};
    GetClientRect(s.main(), &client);
    const Rect strip = toPixels({0, 0, ClientWidth, CompactClientHeight}, s.dpi(), s.dpi());
    // Not less than the strip, since the client area may come out larger than asked for. The next
    // check limits it from below the strip.
    check("the strip shows the button, the time and the status",
          client.right >= strip.width && client.bottom >= strip.height);
    // The same as bottom <= top of Line1. If Line1 starts at pixel 50, a client height of 50 ends
    // with row 49 and still shows none of the line.
    check("and nothing of the panel", client.bottom < toPixels(Elements[Line1].twips, s.dpi(), s.dpi()).top + 1);
    check("the panel is inert at the compact height", !IsWindowVisible(s.element(CmdSave))
                                                          && !IsWindowEnabled(s.element(CmdSave)));
}

void elementsSitAtTheirPlaces()
{
    Scene s;
    // The expected places are whole pixels for one resolution. At another DPI the comparisons
    // below would fail for that reason, and this check says so first.
    check("the table's places are at 96 DPI", std::to_string(static_cast<int>(s.dpi())), "96");
    std::vector<bool> placed(ElementCount, false);
    for (const ElementPlace& e : elementPlaces()) {
        int id = 0;
        // Looks the element up by name. Running off the end means that the shared table names
        // something the window lacks.
        while (id < ElementCount && std::string(Elements[id].name) != e.name)
            ++id;
        if (id == ElementCount) {
            check(std::string(e.name) + " is an element of the window", false);
            continue;
        }
        placed[id] = true;
        RECT r{};
        GetWindowRect(s.element(static_cast<Id>(id)), &r);
        // Two points are mapped, the rectangle's two corners, from screen to client coordinates,
        // which the table uses.
        MapWindowPoints(nullptr, s.main(), reinterpret_cast<POINT*>(&r), 2);
        const RECT want{e.left, e.top, e.left + e.width, e.top + e.height};
        check(std::string(e.name) + " place", show(r), show(want));
        // A row without a text of its own stands for the credit line, which contains the version
        // and so is built rather than written in the table.
        check(std::string(e.name) + " text", textOf(s.element(static_cast<Id>(id))),
              e.text ? std::string(e.text) : creditLine(VADIZI_VERSION));
    }
    // The other direction: an element added to the layout but not to the table is reported.
    // LabTime is exempt because its width follows its text, and it is checked below.
    for (int id = 0; id < ElementCount; ++id)
        if (id != LabTime && !placed[id])
            check(std::string(Elements[id].name) + " has a place in the table", false);
    RECT time{};
    GetWindowRect(s.element(LabTime), &time);
    MapWindowPoints(nullptr, s.main(), reinterpret_cast<POINT*>(&time), 2);
    const Rect p = toPixels(Elements[LabTime].twips, s.dpi(), s.dpi());
    check("LabTime keeps its left top corner", time.left == p.left && time.top == p.top);
    HDC dc = GetDC(s.element(LabTime));
    // A new DC has the system's default font, so the label's own font must be selected or the
    // measured width would be that of another font.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(s.element(LabTime), WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, L"15:00:00", 8, &text);
    ReleaseDC(s.element(LabTime), dc);
    check("LabTime is as wide as its text", std::to_string(time.right - time.left), std::to_string(text.cx));
}

// The label drawn as it draws itself, told by which columns hold any ink.
std::vector<bool> inkColumns(HWND label)
{
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    RECT r{};
    GetClientRect(label, &r);
    const int width = r.right;
    const int height = r.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Stays without ink if the bitmap cannot be made, so the caller's comparison decides and
    // nothing is read through a null pointer.
    std::vector<bool> ink(static_cast<std::size_t>(width), false);
    if (bitmap && bits) {
        const HGDIOBJ before = SelectObject(dc, bitmap);
        // Asks the label to paint itself and its background into the bitmap, so what else lies on
        // the screen plays no part.
        SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        // GDI may hold drawing back in a batch. The bits are read directly below, so the batch has
        // to be carried out first.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        const std::uint32_t ground = pixels[0]; // a corner, which no centred line reaches
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[y * width + x] != ground)
                    ink[static_cast<std::size_t>(x)] = true;
        // A bitmap still selected into a DC cannot be deleted, so the earlier one goes back first.
        SelectObject(dc, before);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

void labelsAlignAsTheLayoutGives()
{
    Scene s;
    s.window.show();
    s.restore();
    // Opens the panel, so that the labels in it are shown as well.
    SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
    pump(s.main());
    for (int id = 0; id < ElementCount; ++id) {
        if (Elements[id].kind != Kind::Label)
            continue;
        const HWND label = s.element(static_cast<Id>(id));
        // Two characters leave free space in the label, and the side on which it lies shows the
        // alignment. A text that fills the label would look alike for all of them.
        SetWindowTextW(label, std::wstring(ShortLabelText, ShortLabelText + 2).c_str());
        // LabTime as wide as the layout draws it, not as its text.
        const Rect p = toPixels(Elements[id].twips, s.dpi(), s.dpi());
        SetWindowPos(label, nullptr, 0, 0, p.width, p.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        check(std::string(Elements[id].name) + " aligned", inkPlacement(inkColumns(label)),
              alignmentName(Elements[id].align));
    }
}

void setupPanelOpensFocusedAndWalksWithEnter()
{
    Scene s;
    s.store.values["TimeAllowance"] = "360000"; // 100 hours: a five-character field
    s.window.meter().GetSettings();
    s.window.show();
    s.restore();
    s.store.saves.clear(); // the start's own rollover
    s.rightClickAt(1800, 195); // over LabState: the label's own
    check("a release over a label opens nothing", !s.panelShown());
    s.rightClickAt(2100, 480); // the window's own surface
    check("a right release on the surface opens the panel", s.panelShown());
    check("the panel's texts", textOf(s.element(TxtTTime0)) + "|" + textOf(s.element(TxtTTime1)) + "|"
                                   + textOf(s.element(TxtTTime2)),
          "100.0|0.0|0");
    check("the focus is in the allowance", nameOf(GetFocus()), "TxtTTime(0)");
    check("its first four characters selected", std::to_string(s.selection(TxtTTime0)),
          std::to_string(MAKELONG(0, 4)));

    s.type(L'x');
    check("a letter is dropped", textOf(s.element(TxtTTime0)), "100.0");
    s.type(L'5');
    check("a digit replaces the selection", textOf(s.element(TxtTTime0)), "50");
    for (const wchar_t c : {L'.', L'2', L'5', L'7'})
        s.type(c);
    check("typing goes in at the caret and stops at four characters", textOf(s.element(TxtTTime0)), "5.20");

    const std::vector<std::string> walk{"TxtTTime(1)", "TxtTTime(2)", "CmdCancel"};
    for (const std::string& next : walk) {
        s.enter();
        check("Enter moves on to " + next, nameOf(GetFocus()), next);
    }
    check("Enter on the last field presses nothing", s.panelShown());
    check("the field arrived at by Enter is selected", std::to_string(s.selection(TxtTTime2)),
          std::to_string(MAKELONG(0, 1)));

    std::vector<std::string> tabs;
    HWND at = s.element(TxtTTime0);
    for (int i = 0; i < 7; ++i) {
        tabs.push_back(GetDlgCtrlID(at) == OptionsDialog::CommandId ? "CmdOptions" : nameOf(at));
        at = GetNextDlgTabItem(s.main(), at, FALSE);
    }
    // The options right after Update: the keyboard reaches them.
    check("the tab order",
          tabs[0] + " " + tabs[1] + " " + tabs[2] + " " + tabs[3] + " " + tabs[4] + " " + tabs[5] + " " + tabs[6],
          "TxtTTime(0) TxtTTime(1) TxtTTime(2) CmdCancel CmdSave CmdOptions CmdSetup");
    check("the tab order comes round", nameOf(at), "TxtTTime(0)");

    // Tab reaches a field the way focus does: the first four characters selected, not all.
    SetWindowTextW(s.element(TxtTTime1), L"123.4");
    SetFocus(s.element(TxtTTime0));
    s.key(VK_TAB);
    check("Tab moves on to TxtTTime(1)", nameOf(GetFocus()), "TxtTTime(1)");
    check("and selects its first four characters", std::to_string(s.selection(TxtTTime1)),
          std::to_string(MAKELONG(0, 4)));

    SetFocus(s.element(CmdCancel));
    s.key(VK_RETURN);
    check("Enter on Cancel presses it", !s.panelShown());
    check("the panel's controls are inert again", !IsWindowEnabled(s.element(CmdCancel))
                                                      && !IsWindowVisible(s.element(TxtTTime1)));
    check("Cancel stored nothing", s.store.saves.empty());
}

// The table the Qt window answers offscreen as well.
void fieldKeysAsInTheQtWindow()
{
    for (const FieldKeyCase& c : fieldKeyCases()) {
        // A new window for each row, so the text and focus one row leaves do not reach the next.
        Scene s;
        s.store.values["CurrentMonth"] = "6";
        s.window.show();
        s.restore();
        SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
        pump(s.main());
        // Opening the panel has selected the field's first four characters, which is the whole of
        // a text such as "15.0", so one Backspace empties it.
        s.press("<BS>");
        check(std::string(c.name) + ": the field is emptied first", textOf(s.element(TxtTTime0)), "");
        // Set before the keys are pressed, because a row may paste. An empty text clears what the
        // row before had put there.
        s.setClipboard(c.clipboard);
        for (const std::string& key : c.keys)
            s.press(key);
        check(std::string(c.name) + ": text", textOf(s.element(TxtTTime0)), c.text);
        check(std::string(c.name) + ": focus", nameOf(GetFocus()), c.focus);
    }
}

// The table the Qt window answers offscreen as well.
void disabledCmdSetupPassesTheFocusOn()
{
    for (const SetupFocusCase& c : setupFocusCases()) {
        Scene s;
        s.store.values["CurrentMonth"] = "6";
        s.window.show();
        s.restore();
        if (c.panelOpen) {
            SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
            pump(s.main());
        }
        SetFocus(s.element(CmdSetup));
        check(std::string(c.name) + ": CmdSetup has the focus", nameOf(GetFocus()), "CmdSetup");
        if (c.bySession) {
            ShowWindow(s.main(), SW_MINIMIZE);
            pump(s.main());
            s.probe.steady = ConnectionProbe::True;
            SendMessageW(s.main(), WM_TIMER, 1, 0);
            pump(s.main());
            s.restore();
        } else {
            s.window.setCmdSetupEnabled(false);
            pump(s.main());
        }
        check(std::string(c.name) + ": CmdSetup disabled", !IsWindowEnabled(s.element(CmdSetup)));
        check(std::string(c.name) + ": focus", nameOf(GetFocus()), c.focus);
        if (std::string(c.focus) == "TxtTTime(0)")
            check(std::string(c.name) + ": its text selected", std::to_string(s.selection(TxtTTime0)),
                  std::to_string(MAKELONG(0, textOf(s.element(TxtTTime0)).size())));
        // Where nothing has the focus, the button takes it back when enabled again: Space works at once.
        if (!c.panelOpen) {
            s.window.setCmdSetupEnabled(true);
            check(std::string(c.name) + ": enabled again, the focus", nameOf(GetFocus()), "CmdSetup");
        }
    }
}

void accessKeyUpdatesOnlyWhileThePanelShows()
{
    Scene s;
    s.window.show();
    s.restore();
    // Saves made while starting would otherwise hide whether Alt+U saved something.
    s.store.saves.clear(); // the start's own rollover
    // Bit 29 of the last argument says that Alt is held. The dialog handling looks up the access
    // key from this message, so there is no need to press Alt itself.
    MSG alt{s.main(), WM_SYSCHAR, L'u', 1 << 29, 0, {}};
    IsDialogMessageW(s.main(), &alt);
    pump(s.main());
    check("Alt+U does nothing at the compact height", s.store.saves.empty());
    SendMessageW(s.element(CmdSetup), BM_CLICK, 0, 0);
    pump(s.main());
    // 20 hours * 3600 = 72000, the figure expected in the store.
    SetWindowTextW(s.element(TxtTTime0), L"20");
    MSG again{GetFocus(), WM_SYSCHAR, L'u', 1 << 29, 0, {}};
    IsDialogMessageW(s.main(), &again);
    pump(s.main());
    check("Alt+U with the panel open stores the allowance", s.store.values["TimeAllowance"], "72000");
    check("and closes the panel", !s.panelShown());
}

void titlePanelUsesTheToolTipColours()
{
    Scene s;
    HDC dc = GetDC(s.main());
    for (const Id id : {Shape1, Labtitle}) {
        // A static control asks its parent for its colours with this message. Sending it directly
        // gives the window's answer without painting.
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(s.main(), WM_CTLCOLORSTATIC,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(s.element(id))));
        // Comparing handles is enough, because the system keeps one shared brush for each of its
        // colours.
        check(std::string(Elements[id].name) + " is filled with COLOR_INFOBK", brush == GetSysColorBrush(COLOR_INFOBK));
    }
    // The handler leaves the text colour in the DC. Labtitle is last in the loop above, so the
    // colour found here is the one set for it.
    check("Labtitle's text is COLOR_INFOTEXT", GetTextColor(dc) == GetSysColor(COLOR_INFOTEXT));
    const auto other = reinterpret_cast<HBRUSH>(SendMessageW(s.main(), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(s.element(Label3))));
    check("other labels keep the dialog colour", other != GetSysColorBrush(COLOR_INFOBK));
    ReleaseDC(s.main(), dc);
}

void sessionMinimizesAndCountsInTheCaption()
{
    Scene s;
    s.window.show();
    s.restore();
    // The scripted probe reports a connection from now on, but the window learns of it at its next
    // timer message.
    s.probe.steady = ConnectionProbe::True;
    const auto tick = [&s] {
        // Stands in for the real timer, so the hand-set clock alone decides how much time passes
        // between two ticks.
        SendMessageW(s.main(), WM_TIMER, 1, 0);
        pump(s.main());
    };
    tick();
    check("a session minimizes the window", IsIconic(s.main()) != FALSE);
    check("and disables CmdSetup", !IsWindowEnabled(s.element(CmdSetup)));
    // After 6000 the caption shows 5 s counted, and after another 1000 it shows 6, one second less
    // than the clock moved. Those 6 are also what is stored at the end.
    s.clock.advance(6000);
    tick();
    check("the caption counts down", textOf(s.main()), "14:59:55 Online time left");
    s.restore();
    // Restoring the window writes the plain caption even during a session. The text for an open
    // connection comes with the next tick.
    check("restored during the session", textOf(s.main()), "Vadizi Offline");
    s.clock.advance(1000);
    tick();
    check("the next tick writes the open caption", textOf(s.main()), "Vadizi OnLine");
    check("and the time", textOf(s.element(LabTime)), "14:59:54");
    s.probe.steady = ConnectionProbe::False;
    // The tick that first finds the connection gone ends the session, and that is when the used
    // time is written.
    tick();
    check("the end of the session is stored", s.store.values["TimeEllapsed"], "6");
    check("and enables CmdSetup again", IsWindowEnabled(s.element(CmdSetup)) != FALSE);
}

void timeTextsToolTipIsTheForecast()
{
    Scene s;
    // Half of the 54000 s allowance is used. The 27000 left over 16 days, 15 to 30 June, are
    // 1687.5 s a day, shown as 00:28:07.
    s.store.values = {{"TimeEllapsed", "27000"}, {"CurrentMonth", "6"}};
    s.clock.date = {15, 6, 2025};
    s.window.meter().GetSettings();
    check("the time text's tool tip", timeTipOf(s.main()),
          "Runs out at this pace: 30 Jun\nDaily budget: 00:28:07 for 16 days");

    // The session being timed counts: 16 s less to spend over the same days.
    s.probe.steady = ConnectionProbe::True;
    SendMessageW(s.main(), WM_TIMER, 1, 0);
    // 17 s on the clock count as 16 s of session: 26984 / 16 = 1686.5, shown as 00:28:06.
    s.clock.advance(17000);
    SendMessageW(s.main(), WM_TIMER, 1, 0);
    pump(s.main());
    check("the tool tip during a session", timeTipOf(s.main()),
          "Runs out at this pace: 30 Jun\nDaily budget: 00:28:06 for 16 days");
}

// As a Qt tip: as large as its lines, broken at their ends only, and shown
// over the time text as it is sized now.
void timeTipIsSizedToItsText()
{
    Scene s;
    const HWND tips = tipsOf(s.main());
    check("a tool tip control", tips != nullptr);
    if (!tips)
        return;
    // Deliberately long: a tip with a narrower width limit would break this line and come out
    // three lines high.
    const std::wstring first = L"Runs out at this pace: a first line longer than any the forecast has now";
    const std::wstring second = L"Daily budget: 00:28:07 for 16 days";
    Outlook outlook;
    outlook.forecast = narrowFrom(first) + "\n" + narrowFrom(second);
    // Handed straight to the window, so the size is tested with a text that the forecast itself
    // need not produce.
    s.window.showOutlook(outlook);
    check("the tip holds the forecast", timeTipOf(s.main()), outlook.forecast);

    HDC dc = GetDC(tips);
    // Measured in the tip's own font, since the widths and heights below are compared with the
    // tip's real size.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0)));
    SIZE line{};
    GetTextExtentPoint32W(dc, first.c_str(), static_cast<int>(first.size()), &line);
    ReleaseDC(tips, dc);
    // The pointer comes to rest over the time text and the tip shows.
    s.restore();
    // Shortens the wait before a tip shows to 1 ms.
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    RECT time{};
    GetWindowRect(s.element(LabTime), &time);
    const POINT over{(time.left + time.right) / 2, (time.top + time.bottom) / 2};
    // The real cursor is moved to the place the messages below report, so that both agree on where
    // the pointer is.
    SetCursorPos(over.x, over.y);
    POINT client = over;
    ScreenToClient(s.main(), &client);
    // The tip shows by a timer, so messages are pumped until it is visible, with 200 waits of 10
    // ms at most. If it stays hidden, the check after the loop fails and the run goes on.
    for (int i = 0; i < 200 && !IsWindowVisible(tips); ++i) {
        SendMessageW(s.main(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        Sleep(10);
        pump(s.main());
    }
    check("the tip shows over the time text", IsWindowVisible(tips) != FALSE);
    RECT shown{};
    GetWindowRect(tips, &shown);
    check("the long line fits the tip's width (" + std::to_string(line.cx) + " px, tip of "
              + std::to_string(shown.right - shown.left) + ")",
          shown.right - shown.left >= line.cx);
    check("the tip holds two lines, not three (lines of " + std::to_string(line.cy) + " px, tip of "
              + std::to_string(shown.bottom - shown.top) + ")",
          shown.bottom - shown.top >= 2 * line.cy && shown.bottom - shown.top < 3 * line.cy);
    // No buffer for a text, as just the tool's rectangle is asked for.
    TTTOOLINFOW tool = timeTool(s.main(), nullptr);

    // One character longer than "15:00:00", so the label widens. The tool's rectangle is a copy
    // kept by the tip control and has to be brought up to date with it.
    s.window.setLabTime("100:00:00");
    GetWindowRect(s.element(LabTime), &time);
    // The tool's rectangle is in client coordinates, so the label's is mapped from the screen
    // before the two are compared.
    MapWindowPoints(nullptr, s.main(), reinterpret_cast<POINT*>(&time), 2);
    SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    check("the tip's place is LabTime's after a wider text", show(tool.rect), show(time));
}

void closeAndEndOfSessionSave()
{
    // Both ways out must save alike, and each is tried on a window of its own.
    for (const UINT message : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_ENDSESSION)}) {
        const std::string how = message == WM_CLOSE ? "a close" : "the end of the session";
        Scene s;
        s.store.values["TimeEllapsed"] = "600";
        s.window.meter().GetSettings();
        s.window.show();
        pump(s.main());
        s.store.saves.clear();
        // For WM_ENDSESSION the first argument says whether the session really ends. With 0 it
        // would mean that the shutdown was called off.
        SendMessageW(s.main(), message, message == WM_ENDSESSION ? TRUE : 0, 0);
        pump(s.main());
        const auto keys = s.store.savedKeys();
        std::string order;
        // Each key is followed by a space, so the expected text ends in one as well.
        for (const std::string& k : keys)
            order += k + " ";
        check(how + " saves the three figures in order", order, "TimeAllowance CurrentMonth TimeEllapsed ");
        check(how + " saves the used time", s.store.values["TimeEllapsed"], "600");
        // A close that follows the first saving must not write the figures again, so the count
        // stays at 3.
        SendMessageW(s.main(), WM_CLOSE, 0, 0);
        check(how + " saves once", std::to_string(s.store.saves.size()), "3");
    }
}

// The system menu's History opens the GDI history window over the rows of a
// file; the selector shows the earlier period; a broken file is told, not drawn.
void historyFromTheSystemMenu()
{
    Scene s;
    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n"
                "2026-06-01,session,2026-06-03T20:00:00+02:00,2026-06-03T21:00:00+02:00,3600,Dial-up,dropped,0,3600\n"
                "2026-06-01,setup,2026-06-04T10:00:00+02:00,2026-06-04T10:00:00+02:00,-600,,,3600,3000\n"
                "2026-06-01,session,2026-06-29T20:00:00+02:00,2026-06-29T20:30:00+02:00,1800,Dial-up,closed,3000,4800\n"
                "2026-07-01,rollover,2026-07-01T08:00:00+02:00,2026-07-01T08:00:00+02:00,0,,,4800,0\n"
                "2026-07-01,session,2026-07-02T20:00:00+02:00,2026-07-02T20:01:00+02:00,60,Dial-up,killed,0,60\n";
    HistoryWindow history(file, [] { return HistoryWindow::Now{108000, 60, 0, {10, 7, 2026}}; },
                          GetModuleHandleW(nullptr));
    s.window.offerHistory([&] { history.open(s.main()); });
    wchar_t item[32] = L"";
    GetMenuStringW(GetSystemMenu(s.main(), FALSE), FrmMain::HistoryCommand, item, 32, MF_BYCOMMAND);
    check("the system menu offers the history", utf8Text(item), "&History");
    SendMessageW(s.main(), WM_SYSCOMMAND, FrmMain::HistoryCommand, 0);
    pump(s.main());
    const HWND shown = FindWindowW(HistoryWindow::ClassName, L"Vadizi History");
    check("the history window opens", shown != nullptr && shown == history.handle() && IsWindowVisible(shown) != FALSE);
    check("owned by the main window", GetWindow(shown, GW_OWNER) == s.main());
    check("both periods offered", std::to_string(history.periodCount()), "2");
    check("this period's rows", std::to_string(history.rowsShown()), "2");
    check("the forecast's days left and budget", utf8Text(history.outlook()), "Days left: 22   Daily budget: 01:21:46");
    check("a month of days", std::to_string(history.days().online.size()), "31");
    check("the killed session's day", std::to_string(history.days().online[1]), "60");
    UpdateWindow(shown);

    const HWND selector = GetDlgItem(shown, HistoryWindow::PeriodsId);
    SendMessageW(selector, CB_SETCURSEL, 1, 0);
    SendMessageW(shown, WM_COMMAND, MAKEWPARAM(HistoryWindow::PeriodsId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    check("the earlier period's rows", std::to_string(history.rowsShown()), "3");
    check("its used time", utf8Text(history.outlook()), "Used in this period: 1:20:00");
    check("its used line ends at its sum", std::to_string(history.days().usedBy.back()), "4800");
    UpdateWindow(shown);

    SendMessageW(shown, WM_CLOSE, 0, 0);
    check("a close hides it", IsWindowVisible(shown) == FALSE);
    file.text = "garbage\n";
    SendMessageW(s.main(), WM_SYSCOMMAND, FrmMain::HistoryCommand, 0);
    pump(s.main());
    check("a broken file is told", utf8Text(history.outlook()).rfind("The history cannot be read", 0) == 0);
    check("and no row shown", std::to_string(history.rowsShown()), "0");
    check("nor written", file.text, "garbage\n");
}

} // namespace

int historyWindowFailures();
void optionsDialogChecks(); // WinOptionsDialogTest.cpp
void accessibilityChecks();  // WinAccessibilityTest.cpp
void addTimeDialogChecks(); // WinAddTimeDialogTest.cpp

int main()
{
    // A box left for the next pump, wherever it comes, is answered too.
    SetTimer(nullptr, 0, 50, closeBoxes);
    startsMinimizedThenShowsTheCompactStrip();
    elementsSitAtTheirPlaces();
    labelsAlignAsTheLayoutGives();
    setupPanelOpensFocusedAndWalksWithEnter();
    fieldKeysAsInTheQtWindow();
    disabledCmdSetupPassesTheFocusOn();
    accessKeyUpdatesOnlyWhileThePanelShows();
    titlePanelUsesTheToolTipColours();
    sessionMinimizesAndCountsInTheCaption();
    closeAndEndOfSessionSave();
    timeTextsToolTipIsTheForecast();
    timeTipIsSizedToItsText();
    optionsDialogChecks();
    accessibilityChecks();
    addTimeDialogChecks();
    historyFromTheSystemMenu();
    setupFiguresInTheRegistry();
    failures += historyWindowFailures();
    std::printf("window: %d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
