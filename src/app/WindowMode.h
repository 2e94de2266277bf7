#pragma once

#include <string>

// The window and all it needs (Qt's widgets, its GUI and D-Bus libraries) live
// in a module of their own beside the program, loaded only when the window
// is what the command line asks for; the console modes never map them.
extern "C" int vadiziRunWindow(int argc, char* argv[]);
// `--add-time`, which knocks on a running window's door.
extern "C" int vadiziRunAddTime(int argc, char* argv[]);

namespace WindowMode {

using Run = int (*)(int argc, char* argv[]);

// The module's `entry`: beside the program in the build tree, else where the
// install put it; null, with the reason in `error`, where neither loads.
Run load(const char* entry, std::string& error);

} // namespace WindowMode
