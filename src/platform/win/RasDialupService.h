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
    // With a list, the first active connection whose entry name it holds decides.
    void setChoice(const ConnectionChoice& choice) override { choice_ = choice; }
    // The phone book's entries (RasEnumEntriesA), then any active one not in it.
    std::vector<NamedConnection> namedConnections() const override;

private:
    using Entry = void (*)();

    void* library_ = nullptr; // HMODULE
    Entry enumConnections_ = nullptr;
    Entry getConnectStatus_ = nullptr;
    Entry enumEntries_ = nullptr;
    ConnectionChoice choice_;
    std::string firstName_; // the deciding entry's name, UTF-8
    std::vector<std::string> activeNames_; // of the last listing
};
