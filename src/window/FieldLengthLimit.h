#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// A typing limit that, like the classic edit control's, holds back what the
// user types or pastes past the limit but leaves a longer text set by the
// program whole (QLineEdit::setMaxLength would cut "100.0" to "100.").
class FieldLengthLimit final : public QValidator {
    Q_OBJECT
public:
    FieldLengthLimit(QLineEdit* field, int limit);

    // Lets the next text through whole; call before QLineEdit::setText.
    void admit(const QString& text) { before_ = text; }

    State validate(QString& input, int& pos) const override;

private:
    int limit_;
    QString before_; // the text before the edit being validated
};
