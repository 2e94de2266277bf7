#pragma once

// Whether the user's session has a D-Bus bus. Where none is there, the
// process is kept from having one started for it: without a bus address,
// the D-Bus library launches a daemon for the display (it did so for Qt's
// accessibility bridge at the first label) that outlives the program.
namespace SessionBus {

// Decides once, before the toolkit starts; later calls give the same answer.
bool settle();

} // namespace SessionBus
