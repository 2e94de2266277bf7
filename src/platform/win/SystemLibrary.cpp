#include "SystemLibrary.h"

#include <windows.h>

#include <string>

namespace {

void* systemLoader(const char* file, unsigned long flags)
{
    return LoadLibraryExA(file, nullptr, flags);
}

} // namespace

void* SystemLibrary::load(const char* name) { return load(name, systemLoader); }

void* SystemLibrary::load(const char* name, Loader loader)
{
    if (void* module = loader(name, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    // Only a refused flag calls for the older way; a DLL that is not there stays absent.
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::string path = std::string(folder, length) + "\\" + name;
    // Its own imports are then looked for beside it, in the system folder, too.
    return loader(path.c_str(), LOAD_WITH_ALTERED_SEARCH_PATH);
}
