#pragma once

#include <QString>
#include <QValidator>

#include <cstdint>

class QLineEdit;

// What a setup field takes other than by a typed key (a paste, a drop, an
// undo): only the characters the key filter keeps, and, like the classic
// edit control's typing limit, no more than the limit, while a longer text
// set by the program stays whole (QLineEdit::setMaxLength would cut "100.0"
// to "100.").
class FieldLengthLimit final : public QValidator {
    Q_OBJECT
public:
    FieldLengthLimit(QLineEdit* field, int limit, std::int16_t decimalKey);

    // Lets the next text through whole; call before QLineEdit::setText.
    void admit(const QString& text) { before_ = text; }

    State validate(QString& input, int& pos) const override;

private:
    int limit_;
    std::int16_t decimalKey_;
    QString before_; // the text before the edit being validated
};
