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
    // Called at each change other than the passing seconds, which a reader
    // works out from the session's figures.
    bool publish(const PanelStatus& status, const std::optional<PanelSession>& session);

    // What the running window published, when one runs for this store and
    // has published: each call opens the section afresh, so a reader never
    // keeps a gone window's text alive. `sequence`, when given, gets the
    // section's count, which moves with each text published.
    static std::optional<PanelFile::Read> fromRunningWindow(long* sequence = nullptr);

    // The count of the running window's section, without copying its text;
    // none when no window runs.
    static std::optional<long> sequence();

private:
    HANDLE section_ = nullptr;
    void* view_ = nullptr;
};
