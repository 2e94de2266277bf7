#include "WinLedgerFile.h"

#include "WinText.h"
#include "UserText.h"

#include <windows.h>

#include <cstdio>

namespace {

// `what` is a catalogue text: %1 the path, %2 the system's own words for the error.
std::string failure(const char* what, const std::string& path)
{
    const std::string why = utf8Text(errorText(GetLastError()));
    return UserText::args(UserText::translated("LedgerFile", what), {path, why});
}

// A path as the file calls take it: one past what the plain form allows
// (MAX_PATH, less room for a file name in a folder) in its long form, which
// every NT system takes. Reports name the plain path.
std::wstring systemPath(const std::wstring& path)
{
    constexpr std::size_t Plain = MAX_PATH - 12;
    if (path.size() < Plain || path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    std::wstring full(path.size() + 1, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0)
            return path;
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n);
    }
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// With no folder to put it in, every call fails with this said.
constexpr const char* NoPath = "the history has no place: %LOCALAPPDATA% is not set";

// A bare file name gives ".", which is too short for makeFolders() to try to create.
std::wstring folderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

bool makeFolders(const std::wstring& folder)
{
    for (std::size_t at = 3; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != L'\\' && folder[at] != L'/')
            continue;
        const std::wstring part = folder.substr(0, at);
        if (!CreateDirectoryW(systemPath(part).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

bool writeAll(HANDLE file, std::string_view text)
{
    while (!text.empty()) {
        // At most 1 MiB goes out per call. A short write goes on from where it stopped, and one
        // that writes nothing counts as a failure, so the loop cannot spin.
        const DWORD chunk = text.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(text.size());
        DWORD written = 0;
        if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

} // namespace

std::string WinLedgerFile::defaultPath(const std::wstring& name)
{
    // Any length: a long one is opened in the long form.
    std::wstring folder(MAX_PATH, L'\0');
    DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), static_cast<DWORD>(folder.size()));
    if (n >= folder.size()) {
        folder.resize(n);
        n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), static_cast<DWORD>(folder.size()));
    }
    if (n == 0 || n >= folder.size())
        return {};
    folder.resize(n);
    const bool ours = name.empty() || CompareStringOrdinal(name.c_str(), -1, L"vadizi", -1, TRUE) == CSTR_EQUAL;
    return utf8Text(folder) + "\\" + (ours ? std::string("Vadizi") : utf8Text(name)) + "\\history.csv";
}

LedgerFile::Read WinLedgerFile::readAll(std::string& text, std::size_t limit, std::string& error)
{
    text.clear();
    if (path_.empty()) {
        error = NoPath;
        return Read::Failed;
    }
    const HANDLE file = CreateFileW(systemPath(wideText(path_)).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return Read::Missing;
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot open %1: %2"), path_);
        // A backup or an editor holding the file: gone in a moment.
        return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ? Read::Busy : Read::Failed;
    }
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        error = UserText::arg(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "%1 is no plain file")), path_);
        CloseHandle(file);
        return Read::Failed;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        error = UserText::args(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "%1 is larger than %2 bytes")),
                               {path_, std::to_string(limit)});
        CloseHandle(file);
        return Read::Failed;
    }
    text.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t got = 0;
    while (got < text.size()) {
        DWORD n = 0;
        if (!ReadFile(file, text.data() + got, static_cast<DWORD>(text.size() - got), &n, nullptr)) {
            error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot read %1: %2"), path_);
            CloseHandle(file);
            text.clear();
            return Read::Failed;
        }
        if (n == 0)
            break;
        got += n;
    }
    text.resize(got);
    CloseHandle(file);
    return Read::Ok;
}

bool WinLedgerFile::append(std::string_view lines, std::string_view header, std::string& error)
{
    if (path_.empty()) {
        error = NoPath;
        return false;
    }
    const std::wstring path = wideText(path_);
    if (!makeFolders(folderOf(path))) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot make the folder of %1: %2"), path_);
        return false;
    }
    const HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot open %1: %2"), path_);
        return false;
    }
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        error = UserText::arg(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "%1 is no plain file")), path_);
        CloseHandle(file);
        return false;
    }
    const bool fresh = size.QuadPart == 0;
    LARGE_INTEGER end{};
    bool ok = SetFilePointerEx(file, end, nullptr, FILE_END) && (!fresh || writeAll(file, header))
              && writeAll(file, lines) && FlushFileBuffers(file);
    if (!ok) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot write %1: %2"), path_);
        // A line cut short would make the whole file unreadable.
        if (SetFilePointerEx(file, size, nullptr, FILE_BEGIN))
            SetEndOfFile(file);
    }
    CloseHandle(file);
    if (ok)
        began_ = fresh;
    return ok;
}

bool WinLedgerFile::replace(std::string_view text, std::string& error)
{
    if (path_.empty()) {
        error = NoPath;
        return false;
    }
    const std::wstring path = wideText(path_);
    if (!makeFolders(folderOf(path))) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot make the folder of %1: %2"), path_);
        return false;
    }
    const std::wstring temp = systemPath(path + L".new");
    const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot open %1: %2"), path_ + ".new");
        return false;
    }
    const bool written = writeAll(file, text) && FlushFileBuffers(file);
    if (!written)
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot write %1: %2"), path_ + ".new");
    CloseHandle(file);
    if (!written
        || !MoveFileExW(temp.c_str(), systemPath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (written)
            error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot rename over %1: %2"), path_);
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

std::string WinLedgerFile::setAside(std::string& error)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    for (int n = 0; n < 100; ++n) {
        const std::string aside = path_ + ".broken-" + stamp + (n == 0 ? std::string() : "-" + std::to_string(n));
        // Without MOVEFILE_REPLACE_EXISTING an earlier one is never written over.
        if (MoveFileExW(systemPath(wideText(path_)).c_str(), systemPath(wideText(aside)).c_str(), MOVEFILE_WRITE_THROUGH))
            return aside;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) {
            error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot rename %1: %2"), path_);
            return {};
        }
    }
    error = UserText::arg(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "too many files set aside beside %1")), path_);
    return {};
}

std::string WinLedgerClock::localTime()
{
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME local{};
    // If the conversion fails, the time is given as UTC with the offset +00:00.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        local = utc;
    FILETIME u{}, l{};
    SystemTimeToFileTime(&utc, &u);
    SystemTimeToFileTime(&local, &l);
    const auto ticks = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    // Both times are the same instant, so their difference is the offset in force, daylight saving
    // included. Ticks are 100 ns, 600,000,000 to the minute: 09:30 local at 12:00 UTC gives -150,
    // written "-02:30".
    const long long offsetMinutes = (ticks(l) - ticks(u)) / 600'000'000LL;
    // The sign is written apart from the hours, as -30 minutes would lose it in a division that
    // gives 0 hours.
    const long long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u%c%02lld:%02lld", local.wYear, local.wMonth,
                  local.wDay, local.wHour, local.wMinute, local.wSecond, offsetMinutes < 0 ? '-' : '+',
                  magnitude / 60 % 100, magnitude % 60);
    return text;
}
