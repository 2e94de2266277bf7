#pragma once

#include <cstdint>

// The two handlers the setup fields share, told apart by the field's Index.
class FieldEvents {
public:
    virtual void TxtTTime_GotFocus(std::int16_t Index) = 0;
    virtual void TxtTTime_KeyPress(std::int16_t Index, std::int16_t& KeyAscii) = 0;

protected:
    ~FieldEvents() = default;
};
