#include "WaylandActivation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Qt's Wayland window hands this variable's token to the compositor with its
// next activation request and then clears it (Qt 6.4 to 6.8 alike).
constexpr const char* TokenVariable = "XDG_ACTIVATION_TOKEN";

// The request goes out with `token`; one the session gave at the start and
// Qt has not used yet is put back afterwards.
void requestActivation(QWidget& window, const QByteArray& token)
{
    const QByteArray before = qgetenv(TokenVariable);
    qputenv(TokenVariable, token);
    window.activateWindow();
    if (before.isEmpty())
        qunsetenv(TokenVariable);
    else
        qputenv(TokenVariable, before);
}

} // namespace

bool WaylandActivation::onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void WaylandActivation::bringForward(QWidget& window, const QString& token)
{
    window.showNormal();
    window.raise();
    if (!onWayland()) {
        window.activateWindow();
        return;
    }
    if (!token.isEmpty()) {
        requestActivation(window, token.toUtf8());
        return;
    }
    window.activateWindow();
    askForAttention(window);
}

void WaylandActivation::askForAttention(QWidget& window)
{
    // Later Qt asks with a token of its own, which a compositor that does
    // not give the focus for it takes as a request for attention; a token
    // the compositor never issued asks the same way where Qt does not. One
    // the session gave at the start is left to Qt, which asks with it.
    QApplication::alert(&window);
    if (!window.windowHandle())
        return;
    if (qEnvironmentVariableIsEmpty(TokenVariable))
        requestActivation(window, QByteArrayLiteral("vadizi-attention"));
    else
        window.activateWindow();
}
