#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

// The dialogs are built from templates in memory, with no resource script.
namespace DialogTemplate {

// A dialog template in memory: WORDs, with each item on a DWORD boundary.
class Template {
public:
    Template(DWORD style, short cx, short cy, std::wstring_view title, WORD items)
    {
        dword(style);
        dword(0);
        words_.push_back(items);
        for (const short v : {short(0), short(0), cx, cy})
            words_.push_back(static_cast<WORD>(v));
        words_.push_back(0); // no menu
        words_.push_back(0); // the dialog class
        text(title);
        words_.push_back(8); // DS_SETFONT: points, then the face
        text(L"MS Shell Dlg");
    }

    void item(DWORD style, short x, short y, short cx, short cy, int id, WORD atom, std::wstring_view title)
    {
        while (words_.size() % 2 != 0)
            words_.push_back(0);
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (const short v : {x, y, cx, cy})
            words_.push_back(static_cast<WORD>(v));
        words_.push_back(static_cast<WORD>(id));
        words_.push_back(0xFFFF);
        words_.push_back(atom);
        text(title);
        words_.push_back(0); // no creation data
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void dword(DWORD v)
    {
        words_.push_back(LOWORD(v));
        words_.push_back(HIWORD(v));
    }
    void text(std::wstring_view t)
    {
        words_.insert(words_.end(), t.begin(), t.end());
        words_.push_back(0);
    }
    std::vector<WORD> words_;
};

// The atoms of the predefined control classes.
constexpr WORD Button = 0x0080, Edit = 0x0081, Static = 0x0082, ComboBox = 0x0085;

} // namespace DialogTemplate
