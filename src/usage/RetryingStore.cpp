#include "RetryingStore.h"

std::string RetryingStore::GetSetting(const std::string& section, const std::string& key,
                                      const std::string& defaultText)
{
    if (const auto it = pending_.find({section, key}); it != pending_.end())
        return it->second;
    return inner_.GetSetting(section, key, defaultText);
}

bool RetryingStore::SaveSetting(const std::string& section, const std::string& key,
                                const std::string& text)
{
    if (inner_.SaveSetting(section, key, text)) {
        // An older failed text for this key must go, or reads would still return it and a retry
        // would write it over the newer one.
        pending_.erase({section, key});
        return true;
    }
    pending_[{section, key}] = text;
    return false;
}

std::optional<std::vector<std::string>> RetryingStore::GetList(const std::string& section, const std::string& key)
{
    listFromPending_ = false;
    if (const auto it = pendingLists_.find({section, key}); it != pendingLists_.end()) {
        listFromPending_ = true;
        return it->second;
    }
    return inner_.GetList(section, key);
}

bool RetryingStore::SaveList(const std::string& section, const std::string& key,
                             const std::vector<std::string>& texts)
{
    if (inner_.SaveList(section, key, texts)) {
        pendingLists_.erase({section, key});
        return true;
    }
    pendingLists_[{section, key}] = texts;
    return false;
}

bool RetryingStore::retryPending()
{
    if (inner_.unreadable()) {
        readAgain_ = inner_.canBeRead();
        return false;
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (inner_.SaveSetting(it->first.first, it->first.second, it->second))
            it = pending_.erase(it);
        else
            ++it;
    }
    for (auto it = pendingLists_.begin(); it != pendingLists_.end();) {
        if (inner_.SaveList(it->first.first, it->first.second, it->second))
            it = pendingLists_.erase(it);
        else
            ++it;
    }
    return pending_.empty() && pendingLists_.empty();
}
