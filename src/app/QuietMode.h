#pragma once

#include <QtGlobal>

// A command-line mode's answer is its output and its exit code; Qt's own
// remarks (a runtime folder not set, the fallback taken) are none of it.
inline void quietQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
