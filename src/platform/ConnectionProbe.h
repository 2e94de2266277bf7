#pragma once

#include <cstdint>

// Answers whether a dial-up connection is up and fully connected.
class ConnectionProbe {
public:
    static constexpr std::int16_t True = -1;
    static constexpr std::int16_t False = 0;

    virtual ~ConnectionProbe() = default;

    // Exactly True or False; a listing that fails has already told the user.
    virtual std::int16_t ChkOnline() = 0;
};
