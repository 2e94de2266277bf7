#include "WinMessageDialog.h"

#include <windows.h>

#include <utility>

static_assert(MessageDialog::StopIcon == (MB_ICONSTOP | MB_OK));

WinMessageDialog::WinMessageDialog(std::function<void*()> owner)
    : owner_(std::move(owner))
{
}

void WinMessageDialog::show(const std::string& text, const std::string& title, int style)
{
    const HWND owner = owner_ ? static_cast<HWND>(owner_()) : nullptr;
    // A box of its own still holds the program's windows until it is closed.
    const UINT alone = owner ? 0 : MB_TASKMODAL;
    MessageBoxA(owner, text.c_str(), title.c_str(), static_cast<UINT>(style) | alone);
}
