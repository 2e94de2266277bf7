#include "FieldLengthLimit.h"

#include "TypedKey.h"

#include <QLineEdit>

#include <algorithm>

FieldLengthLimit::FieldLengthLimit(QLineEdit* field, int limit, std::int16_t decimalKey)
    : QValidator(field), limit_(limit), decimalKey_(decimalKey)
{
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State FieldLengthLimit::validate(QString& input, int& pos) const
{
    // The edit put its text just before the cursor, over what it replaced:
    // what follows the cursor is the end of the text before.
    const qsizetype tail = std::min<qsizetype>(input.size() - pos, before_.size());
    qsizetype from = 0;
    while (from < pos && from < before_.size() - tail && input[from] == before_[from])
        ++from;
    const QString inserted = input.mid(from, pos - from);
    if (inserted.isEmpty())
        return Acceptable;
    const qsizetype replacedEnd = before_.size() - tail; // in the text before
    const qsizetype allowed = std::max<qsizetype>(limit_, before_.size());
    const qsizetype room = std::max<qsizetype>(0, allowed - (from + tail));
    const std::u16string typable = TypedKey::pasted(
        std::u16string_view(reinterpret_cast<const char16_t*>(inserted.utf16()), static_cast<std::size_t>(inserted.size())),
        decimalKey_, static_cast<std::size_t>(room));
    if (typable.empty()) {
        // Nothing typing could have put there: the field stays as it was.
        input = before_;
        pos = static_cast<int>(replacedEnd);
        return Acceptable;
    }
    const QString text = QString::fromUtf16(typable.data(), static_cast<qsizetype>(typable.size()));
    input = input.left(from) + text + input.right(tail);
    pos = static_cast<int>(from + text.size());
    return Acceptable;
}
