#pragma once

#include "PanelStatus.h"

#include <QObject>

#include <optional>

class FrmMain;
struct Outlook;

// Publishes what the window shows for `--status` and the panels that run
// it, each time it changes in more than the passing seconds, which every
// reader works out itself; withdraws it when the window goes.
class PanelPublisher final : public QObject {
public:
    explicit PanelPublisher(FrmMain& window);
    ~PanelPublisher() override;

    // For a change the outlook may not show (a sleep, a wake): published when
    // the facts differ from the last published.
    void update();

private:
    void publish(const Outlook& outlook);

    FrmMain& window_;
    std::int64_t pid_;
    std::optional<PanelFile::Read> published_;
    bool failing_ = false;
};
