/*
 * Turns the command line into a history export and its exit code: no request gives nullopt so the
 * caller goes on, a malformed one gives 2, no usable output gives 1, and otherwise the export's
 * own result is returned.
 */
#include "HistoryMain.h"

#include "HistoryExport.h"
#include "WinLedgerFile.h"
#include "WinText.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

namespace {

// The inherited handle where it is a pipe, a file or a console, else the
// console of the program that started this one, if it has one.
std::FILE* standardStream(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN) {
        // ERROR_ACCESS_DENIED means the process already has a console, so CONOUT$ can still be
        // opened.
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return nullptr;
        handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    return fd < 0 ? nullptr : _fdopen(fd, "wb");
}

} // namespace

std::optional<int> historyExportRequested()
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Entry 0 is the program's own name, so the arguments start at 1.
    for (int i = 1; wide && i < count; ++i)
        args.push_back(utf8Text(wide[i]));
    if (wide)
        LocalFree(wide);

    std::string error;
    const std::optional<HistoryRequest> request = historyRequest(args, error);
    // An empty error text tells a command line that asks for no history from one that asks for it
    // wrongly.
    if (!request && error.empty())
        return std::nullopt;
    std::FILE* out = standardStream(STD_OUTPUT_HANDLE);
    std::FILE* err = standardStream(STD_ERROR_HANDLE);
    if (!err)
        err = out;
    if (!request) {
        if (err)
            std::fprintf(err, "vadizi: %s\n", error.c_str());
        return 2;
    }
    if (!out)
        return 1;
    WinLedgerFile file(WinLedgerFile::defaultPath());
    return runHistoryExport(*request, file, out, err ? err : out);
}
