#pragma once

#include "WindowLayout.h"

#include <string>

// What a screen reader calls each control of the main window, in the user's
// language: the fields' own labels ("< Time allowance") lie beside them and
// read badly aloud, and the picture button and "..." show no words at all.
// Elements not named here are read by their own text.
namespace WindowLayout {

inline const char* accessibleNameSource(Id id)
{
    switch (id) {
    case TxtTTime0:
        return QT_TRANSLATE_NOOP("FrmMain", "Monthly time allowance in hours");
    case TxtTTime1:
        return QT_TRANSLATE_NOOP("FrmMain", "Time used in hours");
    case TxtTTime2:
        return QT_TRANSLATE_NOOP("FrmMain", "Last day of the account month, 1 to 28, or 0 for the month's end");
    case CmdSetup:
        return QT_TRANSLATE_NOOP("FrmMain", "Setup or reset times");
    default:
        return nullptr;
    }
}

inline std::string accessibleName(Id id)
{
    const char* source = accessibleNameSource(id);
    return source ? UserText::translated("FrmMain", source) : std::string();
}

inline std::string optionsAccessibleName() { return UserText::translated("FrmMain", QT_TRANSLATE_NOOP("FrmMain", "Options")); }

// The options button joins the focus chain right after this element.
inline constexpr Id OptionsFollows = CmdSave;

} // namespace WindowLayout
