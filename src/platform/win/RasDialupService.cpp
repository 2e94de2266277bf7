#include "RasDialupService.h"

#include "RasRecords.h"
#include "SystemLibrary.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using EnumConnections = DWORD(WINAPI*)(ras::RASCONN*, DWORD*, DWORD*);
using GetConnectStatus = DWORD(WINAPI*)(void*, ras::RASCONNSTATUS*);

constexpr DWORD BufferRecords = 256;

// The entry's name is in the system's code page.
std::string entryName(const ras::RASCONN& connection)
{
    const char* name = connection.szEntryName;
    const int length = static_cast<int>(strnlen(name, sizeof connection.szEntryName));
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, name, length, wide.data(), length);
    if (n <= 0)
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes > 0 ? static_cast<std::size_t>(bytes) : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

} // namespace

RasDialupService::RasDialupService() : RasDialupService(nullptr) {}

RasDialupService::RasDialupService(SystemLibrary::Loader loader)
    : library_(loader ? SystemLibrary::load("RasApi32.dll", loader) : SystemLibrary::load("RasApi32.dll"))
{
    if (!library_)
        return;
    const auto module = static_cast<HMODULE>(library_);
    // Kept as a generic entry: GCC warns on a cast from FARPROC straight to the real type.
    enumConnections_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasEnumConnectionsA"));
    getConnectStatus_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasGetConnectStatusA"));
}

RasDialupService::~RasDialupService()
{
    if (library_)
        FreeLibrary(static_cast<HMODULE>(library_));
}

DialupService::Answer RasDialupService::query()
{
    if (!enumConnections_ || !getConnectStatus_)
        return {Listing::Unavailable, false};

    // Value-initialised, so every byte is 0, padding included; 104 KiB is
    // better on the heap than on the UI thread's stack.
    std::vector<ras::RASCONN> connections(BufferRecords);
    connections[0].dwSize = sizeof(ras::RASCONN);
    DWORD bytes = connections[0].dwSize * BufferRecords;
    DWORD count = 0;
    const auto enumerate = reinterpret_cast<EnumConnections>(enumConnections_);
    if (enumerate(connections.data(), &bytes, &count) != 0)
        return {Listing::Failed, false};

    ras::RASCONNSTATUS status;
    ZeroMemory(&status, sizeof status);
    status.dwSize = sizeof(ras::RASCONNSTATUS);
    // With no connection the handle is 0, the call fails and the state stays 0.
    reinterpret_cast<GetConnectStatus>(getConnectStatus_)(connections[0].hrasconn, &status);
    firstName_ = count > 0 ? entryName(connections[0]) : std::string();
    return {Listing::Ok, status.rasconnstate == ras::RASCS_Connected};
}
