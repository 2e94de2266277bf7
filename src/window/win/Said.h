#pragma once

#include "UserText.h"
#include "WinText.h"

#include <string>

// A text of the catalogue in the user's language, as Win32 takes it. Each
// caller marks its text with QT_TRANSLATE_NOOP, so lupdate keeps it in the
// catalogue even where the Qt views say it otherwise.
inline std::wstring said(const char* context, const char* source)
{
    return wideText(UserText::translated(context, source));
}
