#pragma once

#include "PanelStatus.h"

#include <windows.h>

#include <optional>
#include <string>

// The names of the kernel objects of the copy that runs for one store. The
// registry's key names ignore case, so these do too.
std::wstring instanceMutexName();

// How the running window tells `--status` what it shows: a named shared
// memory section of its own, made only by the copy that holds the instance
// mutex after it took it. The system removes it with the last handle, so a
// window that is killed leaves no last word behind, and no file waits in a
// folder for a process id that may have been given to another program.
class PanelMapping {
public:
    PanelMapping();
    ~PanelMapping();
    PanelMapping(const PanelMapping&) = delete;
    PanelMapping& operator=(const PanelMapping&) = delete;

    // False when there is no section to write into, or the text is too long.
    bool publish(const PanelStatus& status);

    // What the running window shows, when one runs for this store and has
    // published: each call opens the section afresh, so a reader never keeps
    // a gone window's text alive.
    static std::optional<PanelStatus> fromRunningWindow();

private:
    HANDLE section_ = nullptr;
    void* view_ = nullptr;
};
