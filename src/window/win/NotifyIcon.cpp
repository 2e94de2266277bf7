#include "NotifyIcon.h"

#include "Said.h"

#include "Resources.h"
#include "WinText.h"
#include "WindowOwner.h"

#include <windowsx.h>

#include <cstdint>
#include <algorithm>
#include <cwctype>
#include <utility>

namespace {

// At most capacity - 1 characters, the field's terminating zero after them;
// a surrogate pair is never cut in two.
template <std::size_t N>
void copyFitted(WCHAR (&field)[N], const std::wstring& text)
{
    std::size_t length = std::min(text.size(), N - 1);
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    text.copy(field, length);
    field[length] = L'\0';
}

std::uint64_t fnv1a(const std::wstring& text, std::uint64_t hash)
{
    for (const wchar_t c : text) {
        hash = (hash ^ static_cast<std::uint16_t>(c)) * 0x100000001b3u;
        hash = (hash ^ (static_cast<std::uint16_t>(c) >> 8)) * 0x100000001b3u;
    }
    return hash;
}

// The same GUID at every start of the same program, so that the shell
// matches a new start with the icon a killed one left; another settings
// name gets another. The registry's names ignore case, so this does too.
GUID guidFor(const std::wstring& name)
{
    std::wstring key = L"Vadizi.NotifyIcon." + name;
    for (wchar_t& c : key)
        c = static_cast<wchar_t>(std::towlower(c));
    const std::uint64_t high = fnv1a(key, 0xcbf29ce484222325u);
    const std::uint64_t low = fnv1a(key, high ^ 0x9e3779b97f4a7c15u);
    GUID guid{};
    guid.Data1 = static_cast<unsigned long>(high >> 32);
    guid.Data2 = static_cast<unsigned short>(high >> 16);
    // A name-based GUID by its version and variant bits.
    guid.Data3 = static_cast<unsigned short>((high & 0x0fffu) | 0x5000u);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<unsigned char>(low >> (56 - 8 * i));
    guid.Data4[0] = static_cast<unsigned char>((guid.Data4[0] & 0x3fu) | 0x80u);
    return guid;
}

} // namespace

NotifyIcon::NotifyIcon(HINSTANCE instance, const std::wstring& name, Actions actions)
    : actions_(std::move(actions)), guid_(guidFor(name))
{
    icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VADIZI), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    // Top-level, never shown: a message-only window would miss the shell's
    // broadcast and the end of the session.
    CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    add();
}

NotifyIcon::~NotifyIcon()
{
    remove();
    if (hwnd_)
        DestroyWindow(hwnd_);
    if (icon_)
        DestroyIcon(icon_);
}

std::wstring NotifyIcon::tipText(const std::string& text)
{
    NOTIFYICONDATAW fitted{};
    copyFitted(fitted.szTip, wideText(text));
    return fitted.szTip;
}

NOTIFYICONDATAW NotifyIcon::data(UINT flags) const
{
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = hwnd_;
    icon.uID = IconId;
    icon.uFlags = flags;
    if (byGuid_) {
        icon.uFlags |= NIF_GUID;
        icon.guidItem = guid_;
    }
    return icon;
}

// Whatever the shell still holds under this icon's name (left by a copy
// that was killed, or from before the shell restarted) goes first, so the
// add never makes a second icon.
void NotifyIcon::add()
{
    if (!hwnd_ || removed_)
        return;
    for (const bool guid : {true, false}) {
        if (guid && !byGuid_)
            continue;
        byGuid_ = guid;
        NOTIFYICONDATAW gone = data(0);
        Shell_NotifyIconW(NIM_DELETE, &gone);
        NOTIFYICONDATAW icon = data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
        icon.uCallbackMessage = CallbackMessage;
        icon.hIcon = icon_;
        copyFitted(icon.szTip, tip_.empty() ? std::wstring(L"Vadizi") : tip_);
        added_ = Shell_NotifyIconW(NIM_ADD, &icon);
        if (added_) {
            sentTip_ = tip_;
            sentGlance_ = glance_;
            sentAt_ = GetTickCount64();
            break;
        }
    }
    if (!added_)
        return;
    NOTIFYICONDATAW version = data(0);
    version.uVersion = NOTIFYICON_VERSION_4;
    Shell_NotifyIconW(NIM_SETVERSION, &version);
}

void NotifyIcon::show(const Outlook& outlook)
{
    std::wstring tip = tipText(outlook.text());
    if (tip == tip_)
        return;
    tip_ = std::move(tip);
    // The time text less its seconds: hh:mm.
    glance_ = std::to_string(static_cast<int>(outlook.state)) + ' ' + outlook.status + ' '
              + outlook.time.substr(0, outlook.time.size() >= 3 ? outlook.time.size() - 3 : 0);
    if (glance_ != sentGlance_ || GetTickCount64() - sentAt_ >= 60000)
        sendTip();
}

void NotifyIcon::sendTip()
{
    if (!added_ || tip_ == sentTip_)
        return;
    NOTIFYICONDATAW icon = data(NIF_TIP | NIF_SHOWTIP);
    copyFitted(icon.szTip, tip_);
    Shell_NotifyIconW(NIM_MODIFY, &icon);
    sentTip_ = tip_;
    sentGlance_ = glance_;
    sentAt_ = GetTickCount64();
}

void NotifyIcon::notify(const std::string& summary, const std::string& body, bool urgent)
{
    if (!added_)
        return;
    NOTIFYICONDATAW icon = data(NIF_INFO);
    copyFitted(icon.szInfoTitle, wideText(summary));
    copyFitted(icon.szInfo, wideText(body));
    icon.dwInfoFlags = urgent ? NIIF_WARNING : NIIF_INFO;
    Shell_NotifyIconW(NIM_MODIFY, &icon);
}

void NotifyIcon::remove()
{
    removed_ = true;
    if (!added_)
        return;
    added_ = false;
    NOTIFYICONDATAW icon = data(0);
    Shell_NotifyIconW(NIM_DELETE, &icon);
}

void NotifyIcon::openMenu(POINT at)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    AppendMenuW(menu, MF_STRING, Open, said("TrayItem", QT_TRANSLATE_NOOP("TrayItem", "Open")).c_str());
    if (!actions_.setupOffered || actions_.setupOffered())
        AppendMenuW(menu, MF_STRING, Setup, said("TrayItem", QT_TRANSLATE_NOOP("TrayItem", "Setup")).c_str());
    if (actions_.history)
        AppendMenuW(menu, MF_STRING, History, said("TrayItem", QT_TRANSLATE_NOOP("TrayItem", "History")).c_str());
    if (actions_.addTime)
        AppendMenuW(menu, MF_STRING, AddTime, said("TrayItem", QT_TRANSLATE_NOOP("TrayItem", "Add time…")).c_str());
    if (actions_.options)
        AppendMenuW(menu, MF_STRING, Options, said("TrayItem", QT_TRANSLATE_NOOP("TrayItem", "Options")).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, Quit, said("TrayItem", QT_TRANSLATE_NOOP("TrayItem", "Quit")).c_str());
    // The menu closes when the user clicks elsewhere only if its owner is
    // the foreground window; the message after it lets the shell see it close.
    SetForegroundWindow(hwnd_);
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON
                       | (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    const auto chosen = static_cast<UINT>(TrackPopupMenuEx(menu, flags, at.x, at.y, hwnd_, nullptr));
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    DestroyMenu(menu);
    const auto run = [](const std::function<void()>& action) {
        if (action)
            action();
    };
    switch (chosen) {
    case Open:
        run(actions_.open);
        break;
    case Setup:
        // The session may have started while the menu was open.
        if (!actions_.setupOffered || actions_.setupOffered())
            run(actions_.setup);
        break;
    case History:
        run(actions_.history);
        break;
    case Options:
        run(actions_.options);
        break;
    case Quit:
        run(actions_.quit);
        break;
    case AddTime:
        run(actions_.addTime);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK NotifyIcon::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = windowOwner(hwnd, message, lParam, &NotifyIcon::hwnd_);
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT NotifyIcon::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        added_ = false;
        add();
        return 0;
    }
    switch (message) {
    case CallbackMessage:
        // Version 4: the event in the low word, the anchor point in wParam.
        switch (LOWORD(lParam)) {
        case NIN_SELECT:
        case NIN_KEYSELECT:
            if (actions_.toggle)
                actions_.toggle();
            break;
        case WM_CONTEXTMENU:
            openMenu({GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)});
            break;
        case WM_MOUSEMOVE:
            sendTip(); // the shell is about to show it
            break;
        default:
            break;
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            remove();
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
