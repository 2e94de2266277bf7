#pragma once

#include <string>

// A modal message the user has to close before the caller goes on. (Not
// "MessageBox": the Windows headers turn that name into a macro.)
class MessageDialog {
public:
    static constexpr int StopIcon = 16; // a stop icon and a single OK button

    virtual ~MessageDialog() = default;

    virtual void show(const std::string& text, const std::string& title, int style) = 0;
};
