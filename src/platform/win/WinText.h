#pragma once

#include <string>

// The logic's texts are UTF-8; Win32's wide interfaces take UTF-16.
std::wstring wideText(const std::string& text);
std::string utf8Text(const std::wstring& text);
// The system's sentence for a Win32 error code, without its line break.
std::wstring errorText(unsigned long code);
// The decimal separator of the user's locale settings (the point when they
// give none), as the window and `--status` show figures.
std::string userDecimalSeparator();
