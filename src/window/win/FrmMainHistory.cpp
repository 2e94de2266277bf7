#include "FrmMain.h"

#include "Said.h"

void FrmMain::offerHistory(std::function<void()> open)
{
    const bool first = !openHistory_;
    openHistory_ = std::move(open);
    if (!first || !hwnd_)
        return;
    const HMENU menu = GetSystemMenu(hwnd_, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, HistoryCommand, said("FrmMain", QT_TRANSLATE_NOOP("FrmMain", "&History")).c_str());
}
