#pragma once

// Loads a DLL from the system folder only, so that a DLL of the same name
// planted beside the program or in the working folder is never taken in its
// place. Where the loader refuses LOAD_LIBRARY_SEARCH_SYSTEM32 (Vista, and
// Windows 7 without its loader update, answer ERROR_INVALID_PARAMETER), the
// DLL is loaded by its full path in the system folder instead, never by its
// bare name. Returns the HMODULE, or null when there is no such DLL.
namespace SystemLibrary {

// LoadLibraryExA's shape, so that a test can stand in for an older loader.
using Loader = void* (*)(const char* file, unsigned long flags);

void* load(const char* name);
void* load(const char* name, Loader loader);

} // namespace SystemLibrary
