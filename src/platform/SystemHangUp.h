#pragma once

#include "ConnectionProbe.h"
#include "LinkHangUp.h"

#include <memory>

// What ends the connection that `probe`, made by makeSystemProbe, answers
// for; null where the platform has no way.
std::unique_ptr<LinkHangUp> makeSystemHangUp(ConnectionProbe& probe);
