#pragma once

#include "SettingsStore.h"

#include <map>
#include <string>
#include <utility>

// Reads through to a store and keeps every save to itself, so the rules can
// run as they would without the store seeing a single write.
class OverlayStore final : public SettingsStore {
public:
    explicit OverlayStore(SettingsStore& inner) : inner_(inner) {}

    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultText) override
    {
        if (const auto it = saved_.find({section, key}); it != saved_.end())
            return it->second;
        return inner_.GetSetting(section, key, defaultText);
    }

    std::optional<long long> GetStoredNumber(const std::string& section, const std::string& key) override
    {
        if (saved_.count({section, key}) != 0)
            return std::nullopt;
        return inner_.GetStoredNumber(section, key);
    }
    bool SaveSetting(const std::string& section, const std::string& key, const std::string& text) override
    {
        saved_[{section, key}] = text;
        return true;
    }

    const std::map<std::pair<std::string, std::string>, std::string>& saved() const { return saved_; }

private:
    SettingsStore& inner_;
    std::map<std::pair<std::string, std::string>, std::string> saved_;
};
