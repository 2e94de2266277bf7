#pragma once

#include "MessageDialog.h"

#include <QPointer>
#include <QWidget>

// The modal message on a QMessageBox, over the main window once there is one.
class QtMessageDialog final : public MessageDialog {
public:
    void setParentWindow(QWidget* window) { parent_ = window; }

    void show(const std::string& text, const std::string& title, int style) override;

private:
    QPointer<QWidget> parent_;
};
