#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* roles(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("FrmMain") || className == QLatin1String("HistoryView"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("HistoryChart"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("Announcer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void Accessibility::installRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(roles);
        return true;
    }();
    (void)installed;
}

Announcer::Announcer(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    Accessibility::installRoles();
    // One pixel in the corner the credit panel never reaches, painted by no one.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Announcer::announce(const QString& text)
{
    setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(window(), text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    // Before Qt's announcements, a notification that comes into view is what
    // a screen reader speaks (an alert event does not reach AT-SPI): shown
    // anew with the text as its name, drawn by no one.
    hide();
    show();
#endif
}
