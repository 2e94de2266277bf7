#pragma once

#include "BillingIncrement.h"
#include "ConnectionChoice.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;
class UsageMeter;

// The options: the operator's billing increment, as a common scheme or a
// custom "first/next", whether to hang up when the time is used up, and
// which connections count: every dial-up one, or those checked in a list of
// what the platform can name now, the chosen ones not there kept, and names
// typed by hand. It only gathers the choice; the caller stores it.
class OptionsDialog final : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(const BillingIncrement& increment, bool hangUpAtLimit, const std::string& note,
                  const ConnectionChoice& choice = {}, const std::vector<NamedConnection>& named = {},
                  QWidget* parent = nullptr);

    // What was chosen, once accepted.
    BillingIncrement increment() const { return chosen_; }
    bool hangUpAtLimit() const;
    // The notice that today's share of the time left is used.
    void setDailyShareNotice(bool on);
    bool dailyShareNotice() const;
    ConnectionChoice choice() const;

    void accept() override;

    // The setup panel's way here, placed by the window's layout.
    static QPushButton* makeButton(QWidget* window, const QRect& pixels);
    // Opens the dialog over `window` without waiting for it; an accepted
    // choice goes to the meter, which stores it.
    static void ask(QWidget* window, UsageMeter& meter, const std::string& note);

private:
    std::optional<BillingIncrement> entered() const;
    void schemeChosen(int index);
    void addConnection(const QString& name, const QString& shown, bool checked, bool there);
    void addTyped();
    void countChanged();
    bool choosesNothingThere() const;

    QComboBox* scheme_ = nullptr;
    QLineEdit* custom_ = nullptr;
    QCheckBox* hangUp_ = nullptr;
    QLabel* note_ = nullptr;
    QCheckBox* dailyShare_ = nullptr;
    QRadioButton* every_ = nullptr;
    QRadioButton* only_ = nullptr;
    QListWidget* connections_ = nullptr;
    QLineEdit* typed_ = nullptr;
    QLabel* countNote_ = nullptr;
    BillingIncrement chosen_;
};
