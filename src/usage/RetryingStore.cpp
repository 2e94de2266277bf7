/*
 * Puts a map of failed saves in front of the inner store: SaveSetting fills it, GetSetting looks
 * there first, and retryPending works it off.
 */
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
    return pending_.empty();
}
