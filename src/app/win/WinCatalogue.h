#pragma once

#include <cstddef>

// The catalogue compiled into the program from translations/*.ts (see
// cmake/CatalogueTable.py): one table of finished translations a language.
namespace WinCatalogue {

struct Entry {
    const char* context;
    const char* source;
    const char* text; // UTF-8
};

struct Language {
    unsigned short primary;     // PRIMARYLANGID
    unsigned short sublanguage; // SUBLANGID; 0: any
    const Entry* entries;       // by context, then source
    std::size_t count;
};

extern const Language Languages[];
extern const std::size_t LanguageCount;

// The table for a Windows language id; nullptr: English.
const Language* forLanguage(unsigned short langId);

// Hands a table to UserText, for the views and the console alike; nullptr: English.
void use(const Language* language);

// Uses the table of the user's UI language (GetUserDefaultUILanguage).
void install();

} // namespace WinCatalogue
