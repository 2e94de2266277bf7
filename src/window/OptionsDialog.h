#pragma once

#include "BillingIncrement.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UsageMeter;

// The options: the operator's billing increment, as a common scheme or a
// custom "first/next", and whether to hang up when the time is used up. It
// only gathers the choice; the caller stores it.
class OptionsDialog final : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(const BillingIncrement& increment, bool hangUpAtLimit, const std::string& note,
                  QWidget* parent = nullptr);

    // What was chosen, once accepted.
    BillingIncrement increment() const { return chosen_; }
    bool hangUpAtLimit() const;

    void accept() override;

    // The setup panel's way here, placed by the window's layout.
    static QPushButton* makeButton(QWidget* window, const QRect& pixels);
    // Opens the dialog over `window` without waiting for it; an accepted
    // choice goes to the meter, which stores it.
    static void ask(QWidget* window, UsageMeter& meter, const std::string& note);

private:
    std::optional<BillingIncrement> entered() const;
    void schemeChosen(int index);

    QComboBox* scheme_ = nullptr;
    QLineEdit* custom_ = nullptr;
    QCheckBox* hangUp_ = nullptr;
    QLabel* note_ = nullptr;
    BillingIncrement chosen_;
};
