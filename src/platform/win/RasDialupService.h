#pragma once

#include "DialupService.h"
#include "SystemLibrary.h"

// The Remote Access Service of Windows. "RasApi32.dll" is loaded at run time,
// not imported, so that a system without it still starts; it stays loaded
// for the service's life and is freed with it. It is taken from the system
// folder alone (SystemLibrary).
class RasDialupService final : public DialupService {
public:
    RasDialupService();
    // Through `loader` in place of the system's LoadLibraryExA.
    explicit RasDialupService(SystemLibrary::Loader loader);
    ~RasDialupService() override;
    RasDialupService(const RasDialupService&) = delete;
    RasDialupService& operator=(const RasDialupService&) = delete;

    Answer query() override;
    std::string firstName() const override { return firstName_; }

private:
    using Entry = void (*)();

    void* library_ = nullptr; // HMODULE
    Entry enumConnections_ = nullptr;
    Entry getConnectStatus_ = nullptr;
    std::string firstName_; // the first entry's name, UTF-8
};
