#include "FieldLengthLimit.h"

#include <QLineEdit>

#include <algorithm>

FieldLengthLimit::FieldLengthLimit(QLineEdit* field, int limit) : QValidator(field), limit_(limit)
{
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State FieldLengthLimit::validate(QString& input, int& pos) const
{
    const qsizetype allowed = std::max<qsizetype>(limit_, before_.size());
    const qsizetype excess = input.size() - allowed;
    if (excess <= 0)
        return Acceptable;
    // The edit put its text just before the cursor; what does not fit is dropped from its end.
    const qsizetype from = std::max<qsizetype>(0, pos - excess);
    input.remove(from, pos - from);
    pos = static_cast<int>(from);
    if (input.size() > allowed)
        input.truncate(allowed);
    return Acceptable;
}
