#pragma once

// Resource identifiers shared by the resource script and the window.
#define IDI_VADIZI 1
#define IDI_SETUP 2
