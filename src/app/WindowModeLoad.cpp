#include "WindowMode.h"

#include <climits>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace WindowMode {

Run load(const char* entry, std::string& error)
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    // Beside the program, or where the install puts it from there; a copy of
    // the program on its own elsewhere (renamed, say) finds the installed
    // module, or the one it was built with.
    const std::string places[] = {folder + "vadizi-window.so", folder + VADIZI_WINDOW_MODULE_DIR "/vadizi-window.so",
                                  VADIZI_WINDOW_MODULE_INSTALLED, VADIZI_WINDOW_MODULE_BUILT};
    error.clear();
    for (const std::string& path : places) {
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            if (::access(path.c_str(), F_OK) == 0 || error.empty())
                error = why ? why : "cannot load " + path;
            continue;
        }
        if (void* run = ::dlsym(module, entry))
            return reinterpret_cast<Run>(run);
        error = "no window in " + path;
        ::dlclose(module);
    }
    return nullptr;
}

} // namespace WindowMode
