#include "FrmMain.h"

#include "AddTimeDialog.h"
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

void FrmMain::offerAddTime()
{
    if (!hwnd_ || addTimeOffered_)
        return;
    addTimeOffered_ = true;
    const HMENU menu = GetSystemMenu(hwnd_, FALSE);
    AppendMenuW(menu, MF_STRING, AddTimeCommand, said("FrmMain", QT_TRANSLATE_NOOP("FrmMain", "&Add time…")).c_str());
}

bool FrmMain::systemCommand(WPARAM command)
{
    if (command == HistoryCommand && openHistory_) {
        openHistory_();
        return true;
    }
    if (command == AddTimeCommand && addTimeOffered_) {
        AddTimeDialog::ask(hwnd_, meter_);
        return true;
    }
    return false;
}
