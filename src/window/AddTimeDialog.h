#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class UsageMeter;

// "Add to this period: [ 2.5 ] hours": time bought on top of the allowance,
// or a negative figure to take back hours added by mistake. The meter judges
// the figure; a refusal is shown in the dialog, which stays open for a
// better one.
class AddTimeDialog final : public QDialog {
    Q_OBJECT
public:
    AddTimeDialog(UsageMeter& meter, const QString& decimal, QWidget* parent = nullptr);

    void accept() override;

    // Opens the dialog for `window`'s meter without waiting for it; one at a time.
    static void ask(QWidget* window, UsageMeter& meter);

private:
    UsageMeter& meter_;
    std::string decimal_;
    QLineEdit* hours_ = nullptr;
    QLabel* refusal_ = nullptr;
};
