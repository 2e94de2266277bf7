#pragma once

#include "SettingsStore.h"

#include <map>
#include <string>
#include <vector>
#include <utility>

// Remembers every text whose save failed and answers reads of that key with
// it, so a full or read-only disk costs no figure while the program runs;
// the remembered texts are saved again by retryPending(). A store that
// could not be read is asked again at each retry instead; once it can be
// read, nothing is saved until the caller has chosen: what was saved
// meanwhile may come from figures the store never gave.
class RetryingStore final : public SettingsStore {
public:
    explicit RetryingStore(SettingsStore& inner) : inner_(inner) {}

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultText) override;
    bool SaveSetting(const std::string& section, const std::string& key,
                     const std::string& text) override;

    std::optional<std::vector<std::string>> GetList(const std::string& section, const std::string& key) override;
    bool SaveList(const std::string& section, const std::string& key, const std::vector<std::string>& texts) override;
    std::optional<long long> GetStoredNumber(const std::string& section, const std::string& key) override
    {
        if (pending_.count({section, key}) != 0)
            return std::nullopt;
        return inner_.GetStoredNumber(section, key);
    }
    bool lastListUnread() const override { return !listFromPending_ && inner_.lastListUnread(); }
    void tellUser(const std::string& message) override { inner_.tellUser(message); }

    bool unreadable() const override { return inner_.unreadable(); }
    bool canBeRead() override { return inner_.canBeRead(); }

    bool hasPending() const { return !pending_.empty() || !pendingLists_.empty() || inner_.unreadable(); }
    // Saves what is still unsaved; true when nothing is left.
    bool retryPending();
    // Whether a retry found the unreadable store readable again; once.
    bool takeReadAgain() { return std::exchange(readAgain_, false); }
    void dropPending()
    {
        pending_.clear();
        pendingLists_.clear();
    }

private:
    SettingsStore& inner_;
    std::map<std::pair<std::string, std::string>, std::string> pending_;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> pendingLists_;
    bool readAgain_ = false;
    bool listFromPending_ = false;
};
