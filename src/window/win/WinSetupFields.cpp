#include "WinSetupFields.h"

#include "TypedKey.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

TypedKey::Key keyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_BACK:
        return TypedKey::Key::Backspace;
    case VK_RETURN:
        return TypedKey::Key::Enter;
    case VK_TAB:
        return TypedKey::Key::Tab;
    case VK_DELETE:
        return TypedKey::Key::Delete;
    default:
        return TypedKey::Key::Other;
    }
}

// AltGr comes as Ctrl with Alt: it types characters, it runs no command.
bool controlHeld() { return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0; }

} // namespace

void WinSetupFields::attach(HWND field, int index, int limit)
{
    Field& f = fields_.at(static_cast<std::size_t>(index));
    f.owner = this;
    f.index = static_cast<std::int16_t>(index);
    SendMessageW(field, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    SetWindowSubclass(field, proc, static_cast<UINT_PTR>(index), reinterpret_cast<DWORD_PTR>(&f));
}

LRESULT WinSetupFields::character(HWND hwnd, Field& field, WPARAM wParam, LPARAM lParam)
{
    const WPARAM key = std::exchange(field.keyDown, 0);
    const bool control = controlHeld();
    const char16_t typed = static_cast<char16_t>(wParam);
    const std::optional<std::int16_t> code = TypedKey::code(keyOf(key), control, std::u16string_view(&typed, 1));
    if (!code) {
        if (!control)
            return DefSubclassProc(hwnd, WM_CHAR, wParam, lParam);
        // What a Qt field does with the same keys; the EDIT control would
        // also take Ctrl+H for Backspace and Ctrl+M for Enter.
        switch (wParam) {
        case 0x01: // Ctrl+A
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return 0;
        case 0x03: // Ctrl+C
        case 0x16: // Ctrl+V
        case 0x18: // Ctrl+X
        case 0x1A: // Ctrl+Z
            return DefSubclassProc(hwnd, WM_CHAR, wParam, lParam);
        default:
            return 0;
        }
    }
    std::int16_t KeyAscii = *code;
    if (KeyAscii != 0)
        events_.TxtTTime_KeyPress(field.index, KeyAscii);
    // Enter has done its work; a single-line field would only sound it.
    if (KeyAscii == 0 || KeyAscii == 13)
        return 0;
    return DefSubclassProc(hwnd, WM_CHAR, static_cast<WPARAM>(KeyAscii), lParam);
}

void WinSetupFields::paste(HWND hwnd) const
{
    std::u16string clip;
    if (!OpenClipboard(hwnd))
        return;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
            // A clipboard text ends at its first null, and no later than its memory does.
            const std::size_t most = GlobalSize(data) / sizeof(char16_t);
            std::size_t n = 0;
            while (n < most && text[n])
                ++n;
            clip.assign(text, n);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    DWORD start = 0, end = 0;
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(hwnd));
    const auto limit = static_cast<std::size_t>(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0));
    const std::size_t selected = end > start ? end - start : 0;
    const std::size_t stays = length > selected ? length - selected : 0;
    const std::u16string typable = TypedKey::pasted(clip, decimalKey_, limit > stays ? limit - stays : 0);
    // Nothing typing could have put there leaves the field as it was.
    if (typable.empty())
        return;
    const std::wstring wide(typable.begin(), typable.end());
    SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

LRESULT CALLBACK WinSetupFields::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data)
{
    Field& field = *reinterpret_cast<Field*>(data);
    FieldEvents& events = field.owner->events_;
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = DefSubclassProc(hwnd, message, wParam, lParam);
        // Enter is the field's, not the window's; and the focus arriving by
        // Tab selects only what TxtTTime_GotFocus selects.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code & ~static_cast<LRESULT>(DLGC_HASSETSEL);
    }
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        events.TxtTTime_GotFocus(field.index);
        return result;
    }
    case WM_LBUTTONDOWN: {
        // The press that gives the focus would move the caret and drop the selection.
        const bool arriving = GetFocus() != hwnd;
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        if (arriving && GetFocus() == hwnd)
            events.TxtTTime_GotFocus(field.index);
        return result;
    }
    case WM_KEYDOWN:
        field.keyDown = wParam;
        break;
    case WM_CHAR:
        return field.owner->character(hwnd, field, wParam, lParam);
    case WM_PASTE:
        field.owner->paste(hwnd);
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, proc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}
