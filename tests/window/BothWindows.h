#pragma once

// Tables of cases run against both windows, the Qt window offscreen and the
// Win32 window under Wine, which must answer each alike.
//
// Key presses in a setup field:
// Each case starts in the emptied allowance field, TxtTTime(0), with the
// clipboard holding `clipboard`. A key is a plain character, or one of
// <BS> <Enter> <Esc> <Left> <Home> <Del>, <U+hhhh> (a key that types that
// character), or <Ctrl+k> with k a letter or Enter.

#include "WindowLayout.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

// Where each element sits at 96 DPI (15 twips a pixel), and the text it shows
// at start: written out, not taken from the layout both windows are built
// from, so that a wrong entry there is caught. LabTime sizes itself to its
// text and Labtitle's text is the credit line: each test checks those itself.
struct ElementPlace {
    const char* name;
    int left, top, width, height;
    const char* text;
};

inline std::vector<ElementPlace> elementPlaces()
{
    return {
        {"CmdSetup", 5, 4, 24, 34, ""},
        {"LabState", 120, 13, 78, 17, "Online time left"},
        {"Line1", 6, 50, 128, 1, ""},
        {"CmdSave", 140, 50, 57, 23, "&Update"},
        {"TxtTTime(0)", 2, 56, 33, 19, "0"},
        {"Label3", 40, 59, 89, 17, "< Time allowance"},
        {"CmdCancel", 140, 74, 57, 21, "&Cancel"},
        {"TxtTTime(1)", 2, 78, 33, 19, "0"},
        {"Label4", 40, 80, 81, 17, "< Time used"},
        {"TxtTTime(2)", 2, 100, 33, 19, "0"},
        {"Label6", 40, 102, 157, 17, "< End of month day else enter 0"},
        {"Shape1", 4, 124, 193, 33, ""},
        {"Labtitle", 8, 128, 165, 25, nullptr},
    };
}

struct FieldKeyCase {
    const char* name;
    std::vector<std::string> keys;
    const char* clipboard;
    const char* text;  // the field's text after the keys
    const char* focus; // the element that has the focus then
};

inline std::vector<FieldKeyCase> fieldKeyCases()
{
    const char* here = "TxtTTime(0)";
    return {
        {"digits", {"1", "2", "3", "4"}, "", "1234", here},
        {"a fifth character is held back", {"1", "2", "3", "4", "5"}, "", "1234", here},
        {"points are not counted", {"1", ".", ".", "5"}, "", "1..5", here},
        {"letters", {"a", "Z"}, "", "", here},
        {"minus, comma, space", {"-", ",", " "}, "", "", here},
        // Escape is Cancel: the panel closes and the focus goes to the setup button.
        {"Escape cancels the panel", {"1", "<Esc>"}, "", "1", "CmdSetup"},
        {"a Latin-1 letter", {"<U+00E9>"}, "", "", here},
        {"beyond Latin-1", {"<U+0416>", "<U+20AC>"}, "", "", here},
        {"Backspace", {"1", "2", "<BS>"}, "", "1", here},
        {"arrows and Home move the caret", {"1", "2", "<Left>", "3", "<Home>", "4"}, "", "4132", here},
        {"Delete deletes", {"1", "2", "<Home>", "<Del>"}, "", "2", here},
        {"Enter moves on", {"1", "2", "<Enter>"}, "", "12", "TxtTTime(1)"},
        {"Ctrl+Enter is Enter", {"1", "2", "<Ctrl+Enter>"}, "", "12", "TxtTTime(1)"},
        {"Ctrl+M is no Enter", {"1", "2", "<Ctrl+M>"}, "", "12", here},
        {"Ctrl+H is no Backspace", {"1", "2", "<Ctrl+H>"}, "", "12", here},
        {"Ctrl+letters type nothing", {"1", "<Ctrl+B>", "<Ctrl+Q>"}, "", "1", here},
        {"a paste keeps what typing could", {"<Ctrl+V>"}, "1a-b.5", "1.5", here},
        {"a pasted minus is dropped", {"<Ctrl+V>"}, "-5", "5", here},
        {"a pasted comma is dropped where the point is the mark", {"<Ctrl+V>"}, "1,5", "15", here},
        {"a paste of nothing typable leaves the field", {"1", "2", "<Ctrl+A>", "<Ctrl+V>"}, "ab", "12", here},
        {"a paste stops at four characters", {"<Ctrl+V>"}, "123456", "1234", here},
        {"Ctrl+A, Ctrl+X and Ctrl+V cut and paste", {"1", "2", "<Ctrl+A>", "<Ctrl+X>", "3", "<Ctrl+V>"}, "", "312",
         here},
    };
}

// Where the focus goes when CmdSetup has it as it is disabled: at once, or
// by a session that starts in the minimized window, seen once it is restored.
struct SetupFocusCase {
    const char* name;
    bool panelOpen;
    bool bySession;
    const char* focus; // "(none)" where no element has it
};

inline std::vector<SetupFocusCase> setupFocusCases()
{
    return {
        {"panel open", true, false, "TxtTTime(0)"},
        {"panel closed", false, false, "(none)"},
        {"panel open, by a session", true, true, "TxtTTime(0)"},
        {"panel closed, by a session", false, true, "(none)"},
    };
}

// Each label's text lies across it as the layout gives: told from which of
// the label's pixel columns hold any ink, with a short text in a wide label.
inline const char* alignmentName(WindowLayout::Align align)
{
    switch (align) {
    case WindowLayout::Align::Left:
        return "left";
    case WindowLayout::Align::Center:
        return "centred";
    case WindowLayout::Align::Right:
        return "right";
    }
    return "?";
}

inline std::string inkPlacement(const std::vector<bool>& inkInColumn)
{
    std::size_t first = 0;
    while (first < inkInColumn.size() && !inkInColumn[first])
        ++first;
    if (first == inkInColumn.size())
        return "no ink";
    std::size_t last = inkInColumn.size() - 1;
    while (!inkInColumn[last])
        --last;
    const long before = static_cast<long>(first);
    const long after = static_cast<long>(inkInColumn.size() - 1 - last);
    constexpr long Near = 4; // pixels: a frame or a margin of the toolkit's own
    if (before <= Near && after > before + Near)
        return "left";
    if (after <= Near && before > after + Near)
        return "right";
    if (before > Near && after > Near && std::labs(before - after) <= Near)
        return "centred";
    return "ink from column " + std::to_string(before) + ", " + std::to_string(after) + " before the end";
}

// The short text each label is given for the check.
inline constexpr const char* ShortLabelText = "00";
