#pragma once

#include "SettingsStore.h"

#include <map>
#include <string>
#include <utility>

// Remembers every text whose save failed and answers reads of that key with
// it, so a full or read-only disk costs no figure while the program runs;
// the remembered texts are saved again by retryPending().
class RetryingStore final : public SettingsStore {
public:
    explicit RetryingStore(SettingsStore& inner) : inner_(inner) {}

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultText) override;
    bool SaveSetting(const std::string& section, const std::string& key,
                     const std::string& text) override;

    bool hasPending() const { return !pending_.empty(); }
    // Saves what is still unsaved; true when nothing is left.
    bool retryPending();

private:
    SettingsStore& inner_;
    std::map<std::pair<std::string, std::string>, std::string> pending_;
};
