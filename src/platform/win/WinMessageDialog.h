#pragma once

#include "MessageDialog.h"

#include <functional>

// The system's own modal message box. `owner` gives the window it belongs to
// at the moment it opens (that window is disabled until it closes); without
// one the box stands alone.
class WinMessageDialog final : public MessageDialog {
public:
    explicit WinMessageDialog(std::function<void*()> owner = {});

    void show(const std::string& text, const std::string& title, int style) override;

private:
    std::function<void*()> owner_;
};
