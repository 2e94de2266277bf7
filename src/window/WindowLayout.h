#pragma once

#include "UserText.h"

#include <array>
#include <string>
#include <cmath>
#include <string_view>

// The one description of the main window that both toolkits draw: every
// element with its place and size in twips (1440 to the inch, from the
// client area's top-left corner), its text at start, its tool tip and its
// place in the tab order. A change of the layout is made here only.
namespace WindowLayout {

inline constexpr int TwipsPerInch = 1440;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline int toPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / TwipsPerInch)); }

// Edges are converted rather than sizes, so elements that meet in twips meet in pixels.
inline Rect toPixels(const Rect& twips, double dpiX, double dpiY)
{
    const int left = toPixels(twips.left, dpiX);
    const int top = toPixels(twips.top, dpiY);
    return {left, top, toPixels(twips.right(), dpiX) - left, toPixels(twips.bottom(), dpiY) - top};
}

inline constexpr int OuterWidth = 3150;
inline constexpr int ClientWidth = 3030;
inline constexpr int ClientHeight = 2415;
// The top of the client area the compact height shows: CmdSetup, LabTime and LabState whole.
inline constexpr int CompactClientHeight = 615;

enum class Kind { PictureButton, Label, Line, Button, TextBox, Rectangle };

inline constexpr int NoTab = -1;

// Where a label's text lies across it (vertically it is centred).
enum class Align { Left, Center, Right };

struct Element {
    std::string_view name;
    Kind kind;
    Rect twips;
    std::string_view text;    // "&" marks the access key of a button
    std::string_view toolTip;
    int tabOrder;             // NoTab for an element that never takes the focus
    bool setupPanel;          // shown only at the setup height
    Align align = Align::Left; // of a label's text
};

// In the order the elements lie from top to bottom, which is also the order
// they are created in; Labtitle lies over Shape1.
enum Id : int {
    CmdSetup, LabTime, LabState, Line1, CmdSave, TxtTTime0, Label3, CmdCancel,
    TxtTTime1, Label4, TxtTTime2, Label6, Shape1, Labtitle, ElementCount
};

inline constexpr std::array<Element, ElementCount> Elements{{
    {"CmdSetup", Kind::PictureButton, {75, 60, 360, 510}, "", QT_TRANSLATE_NOOP("FrmMain", "Setup or reset times"), 7, false},
    {"LabTime", Kind::Label, {480, 105, 1230, 360}, "", "", 1, false, Align::Right},
    // A status text, which the rules keep in English: shown through UserText::usage.
    {"LabState", Kind::Label, {1800, 195, 1170, 255}, "Online time left", "", 6, false},
    {"Line1", Kind::Line, {90, 750, 1920, 15}, "", "", NoTab, true},
    {"CmdSave", Kind::Button, {2100, 750, 855, 345}, QT_TRANSLATE_NOOP("FrmMain", "&Update"), "", 5, true},
    {"TxtTTime(0)", Kind::TextBox, {30, 840, 495, 285}, "0", QT_TRANSLATE_NOOP("FrmMain", "##.# Monthly time allowance in hours"), 0, true},
    {"Label3", Kind::Label, {600, 885, 1335, 255}, QT_TRANSLATE_NOOP("FrmMain", "< Time allowance"), "", 8, true},
    {"CmdCancel", Kind::Button, {2100, 1110, 855, 315}, QT_TRANSLATE_NOOP("FrmMain", "&Cancel"), "", 4, true},
    {"TxtTTime(1)", Kind::TextBox, {30, 1170, 495, 285}, "0", QT_TRANSLATE_NOOP("FrmMain", "##.# time used .1hr increment"), 2, true},
    {"Label4", Kind::Label, {600, 1200, 1215, 255}, QT_TRANSLATE_NOOP("FrmMain", "< Time used"), "", 9, true},
    {"TxtTTime(2)", Kind::TextBox, {30, 1500, 495, 285}, "0", QT_TRANSLATE_NOOP("FrmMain", "##.# Last monthly A/C day, 1-28 else 0"), 3, true},
    {"Label6", Kind::Label, {600, 1530, 2355, 255}, QT_TRANSLATE_NOOP("FrmMain", "< End of month day else enter 0"), "", 11, true},
    {"Shape1", Kind::Rectangle, {60, 1860, 2895, 495}, "", "", NoTab, true},
    // Narrower than the panel by the options button at its right end.
    {"Labtitle", Kind::Label, {120, 1920, 2475, 375}, "", "", 10, true, Align::Center},
}};

// Beside the original elements: the way to the options dialog, a small
// button at the right end of the credit panel, beside the credit line. The
// original elements keep their tab orders; the windows put it in the focus
// chain right after Update (AccessibleNames.h).
inline constexpr Element CmdOptions{"CmdOptions", Kind::Button, {2625, 1950, 300, 315}, "...",
                                    QT_TRANSLATE_NOOP("FrmMain", "Options: billing increment, hang-up at the limit"),
                                    NoTab, true};

// The billing schemes the options dialog offers by name, "first/next" in seconds.
struct BillingScheme {
    std::string_view label;
    std::string_view increment;
};
inline constexpr std::array<BillingScheme, 6> BillingSchemes{{
    {QT_TRANSLATE_NOOP("OptionsDialog", "Per second (1/1)"), "1/1"},
    {QT_TRANSLATE_NOOP("OptionsDialog", "Per started minute (60/60)"), "60/60"},
    {QT_TRANSLATE_NOOP("OptionsDialog", "First minute, then per 6 s (60/6)"), "60/6"},
    {QT_TRANSLATE_NOOP("OptionsDialog", "First 30 s, then per 6 s (30/6)"), "30/6"},
    {QT_TRANSLATE_NOOP("OptionsDialog", "First minute, then per second (60/1)"), "60/1"},
    {QT_TRANSLATE_NOOP("OptionsDialog", "Per started 30 s (30/30)"), "30/30"},
}};

inline constexpr std::array<Id, 3> Fields{TxtTTime0, TxtTTime1, TxtTTime2};
// Where Enter in each field moves the focus: down the panel, and from the
// last field to Cancel, not Update.
inline constexpr std::array<Id, 3> EnterMovesTo{TxtTTime1, TxtTTime2, CmdCancel};

// LabTime's face: the layout was drawn for it.
inline constexpr std::string_view TimeFontFace = "MS Sans Serif";
inline constexpr double TimeFontPoints = 13.5;

// The most characters a user can type or paste into a field.
inline constexpr int FieldLimit = 4;

// Labels, the line and the rectangle never take the focus.
constexpr bool takesFocus(Kind kind) { return kind == Kind::Button || kind == Kind::PictureButton || kind == Kind::TextBox; }

// The elements that take the focus, in tab order.
constexpr std::array<Id, 6> focusOrder()
{
    std::array<Id, 6> order{};
    std::size_t n = 0;
    for (int tab = 0; tab < ElementCount; ++tab)
        for (int id = 0; id < ElementCount; ++id) {
            const Element& e = Elements[id];
            if (takesFocus(e.kind) && e.tabOrder == tab && n < order.size())
                order[n++] = static_cast<Id>(id);
        }
    return order;
}

// An element's text and tool tip in the user's language; the table holds
// the English, with "&" before a button's access key in either.
inline std::string text(const Element& e) { return UserText::translated("FrmMain", e.text.data()); }
inline std::string toolTip(const Element& e) { return UserText::translated("FrmMain", e.toolTip.data()); }
inline std::string text(const BillingScheme& b) { return UserText::translated("OptionsDialog", b.label.data()); }

// A text without its access key's mark, as it is drawn.
inline std::string withoutAccessKey(std::string text)
{
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
        text.erase(at, 1); // "&&" leaves the one "&" it stands for
    return text;
}

// The credit line shown in Labtitle.
inline std::string creditLine(std::string_view version)
{
    return UserText::arg(UserText::translated("FrmMain", QT_TRANSLATE_NOOP("FrmMain", "Vadizi %1 - by the Vadizi developers")),
                         version);
}

} // namespace WindowLayout
