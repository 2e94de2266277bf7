#pragma once

#include "ConnectionProbe.h"
#include "MessageDialog.h"

#include <memory>

// The running platform's dial-up probe: kernel PPP links on Linux, the
// Remote Access Service on Windows. A failed listing is shown on `dialog`.
std::unique_ptr<ConnectionProbe> makeSystemProbe(MessageDialog& dialog);
