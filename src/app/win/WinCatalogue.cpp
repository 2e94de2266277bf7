#include "WinCatalogue.h"

#include "UserText.h"
#include "WinLocaleText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

const WinCatalogue::Language* chosen = nullptr;

bool before(const WinCatalogue::Entry& e, const char* context, const char* source)
{
    const int c = std::strcmp(e.context, context);
    return c < 0 || (c == 0 && std::strcmp(e.source, source) < 0);
}

std::string lookUp(const char* context, const char* source)
{
    const WinCatalogue::Entry* end = chosen->entries + chosen->count;
    const WinCatalogue::Entry* at = std::lower_bound(
        chosen->entries, end, 0, [&](const WinCatalogue::Entry& e, int) { return before(e, context, source); });
    if (at != end && std::strcmp(at->context, context) == 0 && std::strcmp(at->source, source) == 0)
        return at->text;
    return {};
}

} // namespace

const WinCatalogue::Language* WinCatalogue::forLanguage(unsigned short langId)
{
    for (std::size_t i = 0; i < LanguageCount; ++i) {
        const Language& l = Languages[i];
        if (l.primary == PRIMARYLANGID(langId) && (l.sublanguage == 0 || l.sublanguage == SUBLANGID(langId)))
            return &l;
    }
    return nullptr;
}

void WinCatalogue::use(const Language* language)
{
    chosen = language;
    UserText::install(chosen ? lookUp : nullptr);
    UserText::installDates(chosen ? WinLocaleText::date : nullptr);
}

void WinCatalogue::install() { use(forLanguage(GetUserDefaultUILanguage())); }
