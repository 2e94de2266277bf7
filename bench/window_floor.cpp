// Usage: window_floor [still | title]
// The least a Qt Widgets program can do to watch the link as Vadizi does: an
// empty window, minimized, whose one-second timer asks the real probe once
// and, while the link is up, gives the window a new title. bench/run measures
// it beside the program, so what is left over is Vadizi's own. With `still`
// it has no timer and no probe: the toolkit's floor for a window that never
// wakes on its own. With `title` it only retitles itself once a second, link
// or none: what Qt spends on one title change.

#include "StderrDialog.h"
#include "SystemProbe.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>


int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("window_floor"));
    window.showMinimized();
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("still"))
        return app.exec();
    const bool titleOnly = argc > 1 && QLatin1String(argv[1]) == QLatin1String("title");
    StderrDialog dialog("window_floor");
    const auto probe = titleOnly ? nullptr : makeSystemProbe(dialog);
    int left = 15 * 3600;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (probe && probe->ChkOnline() == ConnectionProbe::False)
            return;
        --left;
        window.setWindowTitle(QStringLiteral("%1:%2:%3 Online time left")
                                  .arg(left / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(left / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(left % 60, 2, 10, QLatin1Char('0')));
    });
    timer.start(1000);
    return app.exec();
}
