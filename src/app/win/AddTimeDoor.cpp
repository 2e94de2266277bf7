#include "AddTimeDoor.h"

#include "PanelMapping.h"

#include <string>

namespace {

constexpr const wchar_t* ClassName = L"Vadizi.AddTimeDoor";
// The window may be in a message box of its own for a while; sent messages
// are still answered there.
constexpr UINT AnswerWaitMs = 10000;
// An answer has this bit, so that a window that answers 0 for a message it
// does not know is never taken for one that added nothing.
constexpr std::uint64_t Answered = std::uint64_t{1} << 40;

UINT addMessage() { return RegisterWindowMessageW((instanceMutexName() + L".AddTime").c_str()); }

} // namespace

AddTimeDoor::AddTimeDoor(HINSTANCE instance, AddTime addTime) : addTime_(std::move(addTime))
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, ClassName, instanceMutexName().c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, this);
}

AddTimeDoor::~AddTimeDoor()
{
    if (window_)
        DestroyWindow(window_);
}

LRESULT CALLBACK AddTimeDoor::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* door = reinterpret_cast<AddTimeDoor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    static const UINT add = addMessage();
    if (door && add != 0 && message == add) {
        // The seconds in two halves, as a 32-bit sender's WPARAM holds no more.
        const auto seconds = static_cast<std::int64_t>((std::uint64_t{static_cast<std::uint32_t>(lParam)} << 32)
                                                       | static_cast<std::uint32_t>(wParam));
        const AddedTime::Outcome o = door->addTime_(seconds);
        return static_cast<LRESULT>(Answered | (std::uint64_t(o.refusal) << 32) | static_cast<std::uint32_t>(o.added));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<AddedTime::Outcome> AddTimeDoor::ask(std::int64_t seconds)
{
    const UINT add = addMessage();
    const HWND door = FindWindowExW(HWND_MESSAGE, nullptr, ClassName, instanceMutexName().c_str());
    if (!add || !door)
        return std::nullopt;
    const auto bits = static_cast<std::uint64_t>(seconds);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(door, add, static_cast<WPARAM>(bits & 0xffffffffu), static_cast<LPARAM>(bits >> 32),
                             SMTO_NORMAL, AnswerWaitMs, &result))
        return std::nullopt;
    const auto answer = static_cast<std::uint64_t>(result);
    if (!(answer & Answered))
        return std::nullopt;
    const auto refusal = static_cast<int>((answer >> 32) & 0xff);
    if (refusal > int(AddedTime::Refusal::Unread))
        return std::nullopt;
    return AddedTime::Outcome{AddedTime::Refusal(refusal), static_cast<std::int32_t>(answer & 0xffffffffu)};
}
