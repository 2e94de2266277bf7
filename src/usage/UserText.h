#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the catalogue without pulling in a toolkit: lupdate finds
// the mark, the text itself goes through unchanged (as Qt's own mark does).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The user's language for texts the plain-C++ parts hand to a window, a
// notification or the console. Each program installs its catalogue's lookup
// at start; without one (the unit tests, C, English, an untranslated
// language) every text is its English source.
namespace UserText {

// The translation of `source` in `context`; empty where there is none.
using Lookup = std::string (*)(const char* context, const char* source);

void install(Lookup lookup);
// Counts the catalogues installed: a text kept in the user's language holds
// while this stays the same.
unsigned generation();

std::string translated(const char* context, const char* source);

// The rules' own texts, all under one context.
inline std::string usage(const char* source) { return translated("Usage", source); }

// `text` with its %1 (then %2, %3) replaced by `value`, the lowest number left.
std::string arg(std::string text, std::string_view value);

// `text` with %1 ... %n replaced by values[0] ... values[n-1] in one pass, so
// that a value holding a marker of its own (a path with "%2" in it) stays as
// it is.
std::string args(std::string_view text, std::initializer_list<std::string_view> values);

// A calendar day as the user's locale writes it, by a picture both toolkits
// read alike: d, dd, M, MM, MMM (the month's short name), MMMM, yy, yyyy, and
// text between single quotes as it is. Each program installs its locale's
// writer along with its catalogue; without one the picture is written with
// the English month names.
using DateWriter = std::string (*)(int year, int month, int day, const std::string& picture);

void installDates(DateWriter writer);

std::string date(int year, int month, int day, const std::string& picture);

} // namespace UserText
