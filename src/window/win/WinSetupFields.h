#pragma once

#include "FieldEvents.h"

#include <windows.h>

#include <array>
#include <cstdint>

// The three setup fields' EDIT controls, subclassed so that their events
// reach the shared handlers as the Qt window's fields reach them: the focus
// however it arrives, and every character typed (control characters too)
// through TxtTTime_KeyPress, with only what TypedKey counts as typing there;
// Ctrl+A, C, V, X and Z stay the field's commands, as in a Qt field, and a
// paste puts in only what typing could.
class WinSetupFields {
public:
    // `decimalKey`: the locale's decimal separator as the key filter knows it.
    WinSetupFields(FieldEvents& events, std::int16_t decimalKey) : events_(events), decimalKey_(decimalKey) {}
    WinSetupFields(const WinSetupFields&) = delete;
    WinSetupFields& operator=(const WinSetupFields&) = delete;

    // `limit` holds back what the user types or pastes, not a longer text the program sets.
    void attach(HWND field, int index, int limit);

private:
    struct Field {
        WinSetupFields* owner = nullptr;
        std::int16_t index = 0;
        WPARAM keyDown = 0; // the key whose characters come next
    };
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR data);
    LRESULT character(HWND hwnd, Field& field, WPARAM wParam, LPARAM lParam);
    void paste(HWND hwnd) const;

    FieldEvents& events_;
    std::int16_t decimalKey_;
    std::array<Field, 3> fields_{};
};
