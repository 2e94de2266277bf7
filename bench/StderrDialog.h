#pragma once

// The probe's error box for the bench helpers, which run without anyone to
// answer it: its text goes to standard error, after the helper's name.

#include "MessageDialog.h"

#include <cstdio>
#include <string>

class StderrDialog final : public MessageDialog {
public:
    explicit StderrDialog(const char* who) : who_(who) {}
    void show(const std::string& text, const std::string&, int) override
    {
        std::fprintf(stderr, "%s: %s\n", who_, text.c_str());
    }

private:
    const char* who_;
};
