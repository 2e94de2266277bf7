#include "FrmMain.h"

#include "AccessibleNames.h"
#include "FittedFont.h"
#include "Module1.h"
#include "OptionsDialog.h"
#include "Resources.h"
#include "WinAccessibleNames.h"
#include "WinFonts.h"
#include "WinText.h"
#include "WindowOwner.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace WindowLayout;
using namespace WinFonts;

namespace {

constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr UINT_PTR Timer1 = 1;
constexpr UINT_PTR NewDay = 2; // refreshes the forecast when the date changes
constexpr UINT SaveFailedMessage = WM_APP + 1;
constexpr UINT PlaceMessage = WM_APP + 2;

std::wstring wide(std::string_view text) { return wideText(std::string(text)); }

} // namespace

FrmMain::FrmMain(SettingsStore& store, ConnectionProbe& probe, Clock& clock, Alerts& alerts,
                 const std::string& decimalSeparator, HINSTANCE instance, SessionLog* log)
    : meter_(*this, store, probe, clock, alerts, decimalSeparator), decimalKey_(decimalKey(decimalSeparator)),
      fields_(*this, decimalKey_), instance_(instance)
{
    // Twips become pixels once, by the screen's DPI at start (the program is
    // system-DPI aware, so the system scales it on other screens).
    if (HDC screen = GetDC(nullptr)) {
        dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
        dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    // A larger message font enlarges the layout as a higher DPI would.
    const LONG faceHeight = messageFace().lfHeight;
    fontScale_ = FittedFont::layoutScale(faceHeight ? std::abs(faceHeight) * 72.0 / dpiY_ : 0);
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VADIZI), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VADIZI), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    setupIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon_;
    windowClass.hIconSm = smallIcon_;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    // The caption stays empty until Form_Resize writes it.
    CreateWindowExW(0, ClassName, L"", WindowStyle, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    buildElements();
    SetTimer(hwnd_, Timer1, 1000, nullptr);
    meter_.setSessionLog(log);
    Form_Load();
    scheduleNewDay();
}

void FrmMain::scheduleNewDay()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const UINT sinceMidnight = ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
    // A second past midnight, so the date read then is the new one.
    SetTimer(hwnd_, NewDay, 86'400'000u - sinceMidnight + 1000u, nullptr);
}

void FrmMain::showOutlook(const Outlook& outlook)
{
    outlook_ = outlook;
    if (outlookShown_)
        outlookShown_(outlook);
    tips_.setTimeTip(outlook.forecast);
}

FrmMain::~FrmMain()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(timeFont_)})
        if (object)
            DeleteObject(object);
    for (HICON icon : {icon_, smallIcon_, setupIcon_})
        if (icon)
            DestroyIcon(icon);
}

RECT FrmMain::pixels(const Rect& twips) const
{
    const Rect p = toPixels(twips, dpiX_ * fontScale_, dpiY_ * fontScale_);
    return {p.left, p.top, p.right(), p.bottom()};
}

void FrmMain::buildElements()
{
    for (int id = 0; id < ElementCount; ++id) {
        const Element& e = Elements[id];
        const wchar_t* windowClass = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        switch (e.kind) {
        case Kind::PictureButton:
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON | BS_ICON;
            break;
        case Kind::Button:
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case Kind::TextBox:
            windowClass = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case Kind::Label:
            style |= SS_NOPREFIX | SS_CENTERIMAGE
                     | (e.align == Align::Right ? SS_RIGHT : e.align == Align::Center ? SS_CENTER : SS_LEFT);
            break;
        case Kind::Line:
            style |= SS_BLACKRECT; // one pixel of the frame colour, the plain line
            break;
        case Kind::Rectangle:
            style |= WS_BORDER;
            break;
        }
        // Labtitle lies over Shape1: both keep to their own part of the surface.
        if (id == Shape1 || id == Labtitle)
            style |= WS_CLIPSIBLINGS;
        const RECT r = pixels(e.twips);
        const std::string text = id == LabState ? UserText::usage(e.text.data()) : WindowLayout::text(e);
        elements_[id] = CreateWindowExW(exStyle, windowClass, wideText(text).c_str(), style, r.left, r.top,
                                        r.right - r.left, std::max<LONG>(1, r.bottom - r.top), hwnd_,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId + id)), instance_,
                                        nullptr);
    }
    SendMessageW(element(CmdSetup), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(setupIcon_));
    for (int i = 0; i < 3; ++i)
        fields_.attach(element(Fields[i]), i, FieldLimit);

    // The focus walks the siblings in their z-order: the focusable elements
    // first, in the tab order, then the rest, with Labtitle above Shape1.
    HWND after = HWND_TOP;
    const auto stack = [&](int id) {
        SetWindowPos(elements_[id], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = elements_[id];
    };
    for (const Id id : focusOrder())
        stack(id);
    for (int id = 0; id < ElementCount; ++id)
        if (!takesFocus(Elements[id].kind) && id != Shape1)
            stack(id);
    stack(Shape1);
    options_ = OptionsDialog::makeButton(hwnd_, instance_, pixels(WindowLayout::CmdOptions.twips));
    // The Tab walk reaches the options right after Update.
    SetWindowPos(options_, element(OptionsFollows), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    WinAccessibleNames::nameMainWindow(elements_, options_);

    tips_.create(hwnd_, instance_, elements_);

    LOGFONTW time{};
    time.lfWeight = FW_NORMAL;
    time.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(time.lfFaceName, wide(TimeFontFace).c_str(), LF_FACESIZE - 1);
    timeFont_ = fontOf(time, TimeFontPoints * fontScale_, dpiY_);
    fitFont();
    for (int id = 0; id < ElementCount; ++id)
        SendMessageW(elements_[id], WM_SETFONT, reinterpret_cast<WPARAM>(id == LabTime ? timeFont_ : font_), FALSE);
    SendMessageW(options_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

// The system's message font, at the size at which every fixed text fits.
void FrmMain::fitFont()
{
    const auto texts = FittedFont::fixedTexts(VADIZI_VERSION);
    const LOGFONTW face = messageFace();
    // The face's own size, in points at this DPI.
    const double largest = face.lfHeight ? std::abs(face.lfHeight) * 72.0 / dpiY_ : 9;
    const double points = FittedFont::size(largest, [&](double size) {
        const HFONT font = fontOf(face, size, dpiY_);
        const bool fits = std::all_of(texts.begin(), texts.end(), [&](const FittedFont::Text& t) {
            const RECT r = pixels(Elements[t.element].twips);
            return textSize(hwnd_, font, wide(t.text)).cx + t.padding <= r.right - r.left;
        });
        DeleteObject(font);
        return fits;
    });
    font_ = fontOf(face, points, dpiY_);
}

void FrmMain::Form_Load()
{
    meter_.ChkDayMonth();
    meter_.GetSettings();
    meter_.logLoaded();
    setText(Labtitle, creditLine(VADIZI_VERSION));
    outerHeight_ = CompactHeight;
    showPanel(false);
    const SIZE size = outerSize();
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrmMain::show()
{
    placeOnRestore_ = true;
    ShowWindow(hwnd_, SW_SHOWMINIMIZED);
}

void FrmMain::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    KillTimer(hwnd_, Timer1);
    meter_.Form_Unload();
    // Figures that did not reach the registry at the close are lost: say so now.
    if (!saveFailure_.empty())
        showSaveFailure();
}

// The outer size is the layout's; the client area never shrinks below what
// the height must show, whatever this system's title bar and borders take.
SIZE FrmMain::outerSize() const
{
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyle, FALSE, 0);
    const RECT outer = pixels({0, 0, OuterWidth, outerHeight_});
    const RECT least = pixels({0, 0, ClientWidth, outerHeight_ == SetupHeight ? ClientHeight : CompactClientHeight});
    return {std::max(outer.right, least.right + frame.right - frame.left),
            std::max(outer.bottom, least.bottom + frame.bottom - frame.top)};
}

// A minimized window keeps the size for its restore, which Win32 holds
// apart from the icon; setting it there leaves the window minimized.
void FrmMain::applyGeometry()
{
    const SIZE size = outerSize();
    if (IsIconic(hwnd_)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(hwnd_, &placement);
        RECT& normal = placement.rcNormalPosition;
        normal.right = normal.left + size.cx;
        normal.bottom = normal.top + size.cy;
        placement.showCmd = SW_SHOWMINNOACTIVE;
        placement.flags = 0;
        SetWindowPlacement(hwnd_, &placement);
    } else {
        SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The panel's controls exist only while the panel shows: hidden and disabled
// at the compact height, they take no focus, access key, Enter or click.
void FrmMain::showPanel(bool shown)
{
    const HWND focus = GetFocus();
    for (int id = 0; id < ElementCount; ++id) {
        if (!Elements[id].setupPanel)
            continue;
        if (!shown && focus == elements_[id])
            SetFocus(IsWindowEnabled(element(CmdSetup)) ? element(CmdSetup) : hwnd_);
        if (lastFocus_ == elements_[id] && !shown)
            lastFocus_ = nullptr;
        ShowWindow(elements_[id], shown ? SW_SHOWNA : SW_HIDE);
        EnableWindow(elements_[id], shown);
    }
    ShowWindow(options_, shown ? SW_SHOWNA : SW_HIDE);
    EnableWindow(options_, shown);
}

// Each running tick writes the caption; only a change goes to the window.
void FrmMain::setCaption(const std::string& text)
{
    std::wstring title = wideText(text);
    if (title == caption_)
        return;
    caption_ = std::move(title);
    SetWindowTextW(hwnd_, caption_.c_str());
}

bool FrmMain::isMinimized() const { return IsIconic(hwnd_); }

void FrmMain::minimize()
{
    // The logic runs Form_Resize itself, so neither this change nor its echo does.
    resizedAsMinimized_ = true;
    ShowWindow(hwnd_, SW_MINIMIZE);
}

bool FrmMain::setOuterHeight(int twips)
{
    if (twips == outerHeight_)
        return false;
    outerHeight_ = twips;
    showPanel(twips == SetupHeight);
    applyGeometry();
    return true;
}

std::string FrmMain::text(Id id) const
{
    const HWND window = element(id);
    std::wstring value(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    value.resize(static_cast<std::size_t>(GetWindowTextW(window, value.data(), static_cast<int>(value.size()))));
    return utf8Text(value);
}

void FrmMain::setText(Id id, const std::string& text) { SetWindowTextW(element(id), wideText(text).c_str()); }

const std::string& FrmMain::labState() const { return labState_; }

// The rules keep and compare the English; the label shows the user's language.
void FrmMain::setLabState(const std::string& text)
{
    if (text == labState_)
        return;
    labState_ = text;
    setText(LabState, UserText::usage(text.c_str()));
}

std::string FrmMain::labTime() const { return text(LabTime); }

// LabTime sizes itself to its text, from its left edge.
void FrmMain::setLabTime(const std::string& text)
{
    const std::wstring value = wideText(text);
    SetWindowTextW(element(LabTime), value.c_str());
    const SIZE size = textSize(element(LabTime), timeFont_, value);
    SetWindowPos(element(LabTime), nullptr, 0, 0, size.cx, std::max<LONG>(size.cy, 1),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    tips_.followTimeText();
}

// The focus on CmdSetup as it is disabled goes where a Qt window sends it:
// on to the next element that takes it, or to none, the window keeping it.
void FrmMain::setCmdSetupEnabled(bool enabled)
{
    const HWND button = element(CmdSetup);
    const bool hadFocus = !enabled && GetFocus() == button;
    EnableWindow(button, enabled);
    // A session's end gives the focus back to the button, where Space works.
    if (enabled && GetFocus() == hwnd_)
        SetFocus(button);
    if (!hadFocus)
        return;
    const HWND next = GetNextDlgTabItem(hwnd_, button, FALSE);
    SetFocus(next && next != button && IsWindowEnabled(next) ? next : hwnd_);
}

std::string FrmMain::fieldText(int index) const { return text(Fields.at(static_cast<std::size_t>(index))); }

void FrmMain::setFieldText(int index, const std::string& text)
{
    setText(Fields.at(static_cast<std::size_t>(index)), text);
}

void FrmMain::focusField(int index) { SetFocus(element(Fields.at(static_cast<std::size_t>(index)))); }

void FrmMain::reportSaveFailure(const std::string& message)
{
    const bool waiting = !saveFailure_.empty();
    saveFailure_ = message;
    if (!waiting && !unloaded_)
        PostMessageW(hwnd_, SaveFailedMessage, 0, 0);
}

// A box the user sees even while the window is minimized: an iconic owner
// would hide it, so then it stands alone and holds the whole program modal.
void FrmMain::showSaveFailure()
{
    const std::wstring text = wideText(saveFailure_);
    saveFailure_.clear();
    const bool alone = IsIconic(hwnd_) || unloaded_;
    MessageBoxW(alone ? nullptr : hwnd_, text.c_str(), L"Vadizi",
                MB_OK | MB_ICONWARNING | (alone ? MB_TASKMODAL : 0));
}

void FrmMain::mouseUp(std::int16_t Button, LPARAM at)
{
    // A release over a label, a button or a field is theirs; the line and
    // the rectangle are drawn on the window's own surface.
    const POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const HWND child = ChildWindowFromPointEx(hwnd_, point, CWP_SKIPINVISIBLE);
    if (child && child != hwnd_ && child != element(Line1) && child != element(Shape1))
        return;
    meter_.Form_MouseUp(Button);
}

void FrmMain::command(int id)
{
    switch (id - ControlId) {
    case CmdSetup:
        meter_.CmdSetup_Click();
        break;
    case CmdSave:
        meter_.CmdSave_Click();
        break;
    case CmdCancel:
        meter_.CmdCancel_Click();
        break;
    case OptionsDialog::CommandId - ControlId:
        openOptions();
        break;
    default:
        break;
    }
}

void FrmMain::openOptions() { OptionsDialog::ask(hwnd_, meter_, optionsNote_); }

void FrmMain::TxtTTime_GotFocus(std::int16_t Index)
{
    SendMessageW(element(Fields.at(static_cast<std::size_t>(Index))), EM_SETSEL, 0, 4);
}

void FrmMain::TxtTTime_KeyPress(std::int16_t Index, std::int16_t& KeyAscii)
{
    ChkNumKey(KeyAscii, decimalKey_);
    if (KeyAscii != 13)
        return;
    SetFocus(element(EnterMovesTo.at(static_cast<std::size_t>(Index))));
}

LRESULT CALLBACK FrmMain::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = windowOwner(hwnd, message, lParam, &FrmMain::hwnd_);
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT FrmMain::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (forwardMessage_ && message == forwardMessage_) {
        if (bringForward_)
            bringForward_();
        return 0;
    }
    switch (message) {
    case WM_TIMER:
        if (wParam == Timer1) {
            const bool wasOnline = meter_.online() != 0;
            meter_.Timer1_Timer();
            // A session's seconds begin at its start, a second from now: the
            // ticks follow them, so that the caption turns when a panel's line does.
            if (!wasOnline && meter_.online() != 0)
                SetTimer(hwnd_, Timer1, 1000, nullptr);
        } else if (wParam == NewDay) {
            meter_.refreshOutlook();
            scheduleNewDay();
        }
        return 0;
    case WM_SIZE: {
        if (elements_[0] == nullptr)
            break; // still being created
        const bool minimized = wParam == SIZE_MINIMIZED;
        // A window manager may place a window that starts minimized where it
        // likes when it first maps it; it is first seen where Form_Load put
        // it, once the restore has run its course.
        if (!minimized && placeOnRestore_) {
            placeOnRestore_ = false;
            PostMessageW(hwnd_, PlaceMessage, 0, 0);
        }
        if (minimized == resizedAsMinimized_)
            return 0; // a change the logic made and handled, or a resize within one state
        resizedAsMinimized_ = minimized;
        meter_.Form_Resize();
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            command(LOWORD(wParam));
        } else if (LOWORD(wParam) == IDOK) {
            // Enter on a focused button presses it.
            const HWND focus = GetFocus();
            const int id = GetDlgCtrlID(focus) - ControlId;
            if (GetParent(focus) == hwnd_ && (id == CmdSetup || id == CmdSave || id == CmdCancel || focus == options_))
                SendMessageW(focus, BM_CLICK, 0, 0);
        } else if (LOWORD(wParam) == IDCANCEL && outerHeight_ == SetupHeight) {
            // Escape leaves the panel as Cancel does.
            meter_.CmdCancel_Click();
        }
        return 0;
    case WM_CTLCOLORSTATIC: {
        const auto control = reinterpret_cast<HWND>(lParam);
        if (control != element(Shape1) && control != element(Labtitle))
            break;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        SetBkColor(dc, GetSysColor(COLOR_INFOBK));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
    }
    case WM_LBUTTONUP:
        mouseUp(1, lParam);
        return 0;
    case WM_RBUTTONUP:
        mouseUp(2, lParam);
        return 0;
    case WM_MBUTTONUP:
        mouseUp(4, lParam);
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to where it was.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            lastFocus_ = focus && GetParent(focus) == hwnd_ ? focus : nullptr;
        } else if (!HIWORD(wParam)) {
            HWND target = lastFocus_ && IsWindowEnabled(lastFocus_) && IsWindowVisible(lastFocus_)
                              ? lastFocus_
                              : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
            SetFocus(target ? target : hwnd_);
        }
        return 0;
    case PlaceMessage:
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case SaveFailedMessage:
        if (!saveFailure_.empty())
            showSaveFailure();
        return 0;
    case WM_SYSCOMMAND:
        if (systemCommand(wParam & 0xFFF0))
            return 0;
        break;
    case WM_POWERBROADCAST:
        // The session so far is stored before the machine sleeps, and no
        // second counts until it wakes; the second resume message is no news.
        if (wParam == PBT_APMSUSPEND)
            meter_.machineSleeps();
        else if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)
            meter_.machineWakes();
        return TRUE;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The session ends with the program: the same saves as a close.
        if (wParam) {
            meter_.logDesktopSessionEnding();
            Form_Unload();
        }
        return 0;
    case WM_CLOSE:
        Form_Unload();
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd_, Timer1);
        KillTimer(hwnd_, NewDay);
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        const LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
        hwnd_ = nullptr;
        return result;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}
