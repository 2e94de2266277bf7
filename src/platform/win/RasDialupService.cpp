#include "RasDialupService.h"

#include "RasRecords.h"
#include "SystemLibrary.h"

#include <windows.h>

#include <vector>

namespace {

using EnumConnections = DWORD(WINAPI*)(ras::RASCONN*, DWORD*, DWORD*);
using GetConnectStatus = DWORD(WINAPI*)(void*, ras::RASCONNSTATUS*);

constexpr DWORD BufferRecords = 256;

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
    return {Listing::Ok, status.rasconnstate == ras::RASCS_Connected};
}
