#pragma once

#include "SettingsKeys.h"
#include "WindowLayout.h"

#include <array>
#include <string>
#include <string_view>

// The layout was drawn for a narrow bitmap face and English; a desktop's face
// is wider and most translations are longer, so both windows bring its size
// down until every fixed text, in the user's language, fits its element.
namespace FittedFont {

struct Text {
    WindowLayout::Id element;
    std::string text;
    int padding; // pixels the element itself takes around its text
};

inline std::array<Text, 8> fixedTexts(std::string_view version)
{
    using namespace WindowLayout;
    const auto label = [](Id id) { return withoutAccessKey(text(Elements[id])); };
    return {{
        {LabState, UserText::usage(StatusText::TimeLeft), 0},
        {LabState, UserText::usage(StatusText::Exceeded), 0},
        {Label3, label(Label3), 0},
        {Label4, label(Label4), 0},
        {Label6, label(Label6), 0},
        {Labtitle, creditLine(version), 4},
        {CmdSave, label(CmdSave), 8},
        {CmdCancel, label(CmdCancel), 8},
    }};
}

inline constexpr double SmallestPoints = 6;

// A common desktop's text size, at which the layout's twips give its sizes.
inline constexpr double ReferencePoints = 9;

// How much larger than drawn the layout is made for a desktop font of this
// size, as for a higher DPI: a larger font gets a larger window, never a
// smaller font in the same one. A smaller or unknown size leaves it as drawn.
inline double layoutScale(double desktopPoints)
{
    return desktopPoints > ReferencePoints ? desktopPoints / ReferencePoints : 1.0;
}

// The first size, from `largest` down by half points, at which `fits(size)`
// holds; the smallest tried when none does.
template <typename Fits>
double size(double largest, Fits fits)
{
    double size = largest;
    while (!fits(size) && size - 0.5 >= SmallestPoints)
        size -= 0.5;
    return size;
}

} // namespace FittedFont
