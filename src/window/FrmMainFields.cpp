#include "FrmMain.h"

#include "FieldLengthLimit.h"
#include "Module1.h"
#include "TypedKey.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

// The setup fields' own events: focus, keys and composed text, through the
// key filter.
namespace {

// The code a key types for the key filter, or nothing for a key that is the field's own.
std::optional<std::int16_t> typedCode(const QKeyEvent& key)
{
    TypedKey::Key which = TypedKey::Key::Other;
    switch (key.key()) {
    case Qt::Key_Backspace:
        which = TypedKey::Key::Backspace;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        which = TypedKey::Key::Enter;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        which = TypedKey::Key::Tab;
        break;
    case Qt::Key_Delete:
        which = TypedKey::Key::Delete;
        break;
    default:
        break;
    }
    const QString text = key.text();
    return TypedKey::code(which, key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier),
                          std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<std::size_t>(text.size())));
}

} // namespace

int FrmMain::fieldIndex(const QObject* object) const
{
    const auto it = std::find(TxtTTime.begin(), TxtTTime.end(), object);
    return it == TxtTTime.end() ? -1 : static_cast<int>(it - TxtTTime.begin());
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    const int index = fieldIndex(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    const auto Index = static_cast<std::int16_t>(index);

    switch (event->type()) {
    case QEvent::FocusIn: {
        // Focus coming back from the field's own context menu is no new arrival.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break;
        // The field's own handling first: it would select all or place the caret over ours.
        static_cast<QObject*>(watched)->event(event);
        TxtTTime_GotFocus(Index);
        selectOnPress_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? index : -1;
        return true;
    }
    case QEvent::MouseButtonPress:
        // The press that gave the focus would move the caret and drop the selection.
        if (selectOnPress_ == index) {
            selectOnPress_ = -1;
            static_cast<QObject*>(watched)->event(event);
            TxtTTime_GotFocus(Index);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const std::optional<std::int16_t> code = typedCode(*static_cast<QKeyEvent*>(event));
        if (!code)
            break;
        std::int16_t KeyAscii = *code;
        if (KeyAscii != 0)
            TxtTTime_KeyPress(Index, KeyAscii);
        return KeyAscii == 0;
    }
    case QEvent::InputMethod: {
        // Composed characters reach the field without a key press of their own.
        const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
        return !text.isEmpty() && !filterTyping(Index, text);
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool FrmMain::filterTyping(std::int16_t index, const QString& text)
{
    for (const QChar c : text) {
        std::int16_t KeyAscii = c.unicode() < 256 ? static_cast<std::int16_t>(c.unicode()) : 0;
        if (KeyAscii != 0)
            TxtTTime_KeyPress(index, KeyAscii);
        if (KeyAscii == 0)
            return false;
    }
    return true;
}

void FrmMain::TxtTTime_GotFocus(std::int16_t Index)
{
    TxtTTime.at(Index)->setSelection(0, 4);
}

void FrmMain::TxtTTime_KeyPress(std::int16_t Index, std::int16_t& KeyAscii)
{
    ChkNumKey(KeyAscii, decimalKey_);
    if (KeyAscii != 13)
        return;
    // Enter walks down the panel and then still reaches the field.
    elements_.at(WindowLayout::EnterMovesTo.at(static_cast<std::size_t>(Index)))->setFocus(Qt::OtherFocusReason);
}
