#include "WinAnnouncer.h"

#include "WinAccessibleNames.h"

#include <oleacc.h>
#include <oleauto.h>

namespace {

// From the UI Automation headers, which not every MinGW has: the provider is
// passed through as the opaque pointer the host call returns.
constexpr int NotificationKindActionAborted = 3;
constexpr int NotificationProcessingImportantMostRecent = 1;
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

struct Calls {
    HostProvider host = nullptr;
    RaiseNotification raise = nullptr;
};

// Looked up once, from the system folder only.
const Calls& calls()
{
    static const Calls found = [] {
        Calls c;
        if (HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            c.host = reinterpret_cast<HostProvider>(reinterpret_cast<void*>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
            c.raise = reinterpret_cast<RaiseNotification>(
                reinterpret_cast<void*>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        }
        return c;
    }();
    return found;
}

bool notified(HWND window, const std::wstring& text)
{
    const Calls& c = calls();
    if (!c.host || !c.raise)
        return false;
    IUnknown* provider = nullptr;
    if (FAILED(c.host(window, &provider)) || !provider)
        return false;
    BSTR display = SysAllocString(text.c_str());
    BSTR activity = SysAllocString(L"Vadizi.Refusal");
    const bool told = display && activity
                      && SUCCEEDED(c.raise(provider, NotificationKindActionAborted,
                                           NotificationProcessingImportantMostRecent, display, activity));
    SysFreeString(display);
    SysFreeString(activity);
    provider->Release();
    return told;
}

// MSAA's way: an alert of the window's, named by the text, raised. The alert
// is a child without size, so it takes no room, no click and no Tab.
bool alerted(HWND window, const std::wstring& text)
{
    HWND alert = GetDlgItem(window, WinAnnouncer::AlertId);
    if (!alert)
        alert = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(WinAnnouncer::AlertId)),
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
    if (!alert)
        return false;
    WinAccessibleNames::name(alert, text, ROLE_SYSTEM_ALERT);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, alert, OBJID_CLIENT, CHILDID_SELF);
    return true;
}

} // namespace

bool WinAnnouncer::announce(HWND window, const std::wstring& text)
{
    // Once: a reader that hears both would say it twice.
    return notified(window, text) || alerted(window, text);
}
