#include "RasHangUp.h"

#include "RasRecords.h"
#include "UserText.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using EnumConnections = DWORD(WINAPI*)(ras::RASCONN*, DWORD*, DWORD*);
using GetConnectStatus = DWORD(WINAPI*)(void*, ras::RASCONNSTATUS*);
using HangUp = DWORD(WINAPI*)(void*);

constexpr DWORD BufferRecords = 256;
constexpr DWORD ErrorInvalidHandle = 6;
// The service frees the port within a second or two; a service that never
// lets go must not hold the window longer than this.
constexpr DWORD MostWaitMs = 3000;
constexpr DWORD PollMs = 50;

std::string said(const char* source) { return UserText::translated("RasHangUp", source); }

} // namespace

RasHangUp::RasHangUp(MessageDialog& dialog, std::function<std::string()> counted)
    : dialog_(dialog), counted_(std::move(counted)),
      library_(LoadLibraryExA("RasApi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
{
    if (!library_)
        return;
    const auto module = static_cast<HMODULE>(library_);
    enumConnections_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasEnumConnectionsA"));
    getConnectStatus_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasGetConnectStatusA"));
    hangUp_ = reinterpret_cast<Entry>(GetProcAddress(module, "RasHangUpA"));
}

RasHangUp::~RasHangUp()
{
    if (library_)
        FreeLibrary(static_cast<HMODULE>(library_));
}

void RasHangUp::hangUp(std::function<void(const Outcome&)> done)
{
    const Outcome outcome = attempt();
    if (!outcome.asked)
        dialog_.show(outcome.message, "Vadizi", MessageDialog::StopIcon);
    // Called for a refusal as well as a success, before hangUp() returns.
    done(outcome);
}

LinkHangUp::Outcome RasHangUp::attempt()
{
    if (!enumConnections_ || !getConnectStatus_ || !hangUp_)
        return {false, said(QT_TRANSLATE_NOOP("RasHangUp", "Vadizi cannot hang up: the Remote Access Service offers no way to."))};

    std::vector<ras::RASCONN> connections(BufferRecords);
    connections[0].dwSize = sizeof(ras::RASCONN);
    DWORD bytes = connections[0].dwSize * BufferRecords;
    DWORD count = 0;
    if (const DWORD listed = reinterpret_cast<EnumConnections>(enumConnections_)(connections.data(), &bytes, &count);
        listed != 0)
        return {false, UserText::arg(said(QT_TRANSLATE_NOOP("RasHangUp", "Vadizi cannot hang up: the connections could not be listed (error %1).")),
                                     std::to_string(listed))};
    if (count == 0)
        return {false, said(QT_TRANSLATE_NOOP("RasHangUp", "Vadizi cannot hang up: no dial-up connection is up."))};

    // The entry name is compared as the probe has it, in UTF-8.
    const std::string name = counted_ ? counted_() : std::string();
    DWORD at = 0;
    if (!name.empty()) {
        at = BufferRecords;
        for (DWORD i = 0; i < std::min<DWORD>(count, BufferRecords) && at == BufferRecords; ++i)
            if (ras::utf8EntryName(connections[i].szEntryName) == name)
                at = i;
        if (at == BufferRecords)
            return {false, UserText::arg(said(QT_TRANSLATE_NOOP("RasHangUp", "Vadizi cannot hang up: %1 is no longer listed.")), name)};
    }
    void* const handle = connections[at].hrasconn;
    if (const DWORD result = reinterpret_cast<HangUp>(hangUp_)(handle); result != 0)
        return {false, UserText::arg(said(QT_TRANSLATE_NOOP("RasHangUp", "Vadizi could not hang up the connection: the system answered error %1.")),
                                     std::to_string(result))};

    const auto status = reinterpret_cast<GetConnectStatus>(getConnectStatus_);
    for (DWORD waited = 0; waited < MostWaitMs; waited += PollMs) {
        ras::RASCONNSTATUS s;
        ZeroMemory(&s, sizeof s);
        s.dwSize = sizeof(ras::RASCONNSTATUS);
        if (status(handle, &s) == ErrorInvalidHandle)
            break;
        Sleep(PollMs);
    }
    return {true, {}};
}
