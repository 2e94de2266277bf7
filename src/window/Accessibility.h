#pragma once

#include <QString>
#include <QWidget>

// What Qt's accessibility gives a screen reader beyond the widgets' own:
// the roles of the views that are plain widgets, and a voice for a change
// that is to be spoken once and never shown.
namespace Accessibility {

// The main window is read as a frame (not a filler) and the history's chart
// as a chart; called by each view before it is shown, once a run is enough.
void installRoles();

} // namespace Accessibility

// Speaks a text through the screen reader: Qt's announcement where it has
// one; before it, a notification object of the window's, named by the text,
// coming into view. It draws nothing.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);
};
