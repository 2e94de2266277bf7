#pragma once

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

std::string translated(const char* context, const char* source);

// The rules' own texts, all under one context.
inline std::string usage(const char* source) { return translated("Usage", source); }

// `text` with its %1 (then %2, %3) replaced by `value`, the lowest number left.
std::string arg(std::string text, std::string_view value);

} // namespace UserText
