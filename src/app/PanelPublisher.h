#pragma once

#include <QObject>

class FrmMain;
struct Outlook;

// Publishes what the window shows, each time it changes, for `--status` and
// the panels that run it; withdraws it when the window goes.
class PanelPublisher final : public QObject {
public:
    explicit PanelPublisher(FrmMain& window);
    ~PanelPublisher() override;

private:
    void publish(const Outlook& outlook);

    FrmMain& window_;
    bool failing_ = false;
};
