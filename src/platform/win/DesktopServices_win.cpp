#include "DesktopServices.h"

// The task bar shows the minimized caption, as the program always had it.
DesktopServices desktopServices() { return {}; }
