#include "SystemProbe.h"

#include "DialupProbe.h"
#include "LinuxHangUp.h"
#include "LinuxDialupService.h"
#include "MergedDialupService.h"
#include "NetworkManagerWatch.h"
#include "SystemHangUp.h"

#include <QSocketNotifier>

#include <memory>
#include <utility>

namespace {

// The kernel's PPP links and NetworkManager's connections as one probe. Both
// tell of their changes: the kernel's listener socket is watched by the event
// loop, the manager's signals arrive through it; either one leads to a fresh
// answer, and the caller hears of it only when that answer differs from the
// last one it was given.
class LinuxSystemProbe final : public ConnectionProbe {
public:
    explicit LinuxSystemProbe(MessageDialog& dialog) : merged_(manager_, kernel_), probe_(merged_, dialog)
    {
        manager_.onChange([this] { heard(); });
    }

    std::int16_t ChkOnline() override
    {
        last_ = probe_.ChkOnline();
        followListener();
        if (last_ == True) {
            const MergedDialupService::Decider& decider = merged_.decider();
            sessionLink_ = decider.kind == MergedDialupService::Decider::Kernel ? decider.link : std::string();
        }
        return last_;
    }

    std::string connectionName() const override { return probe_.connectionName(); }
    // A kernel link is one session: another PPP link up in its place begins its own.
    std::string sessionLink() const override { return sessionLink_; }

    void setChoice(const ConnectionChoice& choice) override
    {
        if (choice == merged_.choice())
            return;
        merged_.setChoice(choice);
        heard();
    }
    std::vector<NamedConnection> namedConnections() const override { return merged_.namedConnections(); }

    bool tellsOfChanges() const override { return notifier_ && kernel_.tellsOfChanges(); }

    void onChange(std::function<void()> changed) override { changed_ = std::move(changed); }

    const NetworkManagerWatch& manager() const { return manager_; }
    const MergedDialupService& merged() const { return merged_; }

private:
    // The listener is made (and after a failure made again) by the queries
    // themselves; the notifier follows whichever descriptor is current.
    void followListener()
    {
        const int fd = kernel_.watchDescriptor();
        if (!notifier_ || notifier_->socket() != fd) {
            notifier_.reset();
            if (fd >= 0) {
                notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
                QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
                    kernel_.listenerReadable();
                    heard();
                });
            }
        }
        // Said again after every query: a listener made again may have the
        // number of the one before it.
        kernel_.watchListener(notifier_ != nullptr);
    }

    void heard()
    {
        // The query reads the listener empty, so its notifier quiets down.
        const DialupService::Answer now = merged_.query();
        followListener();
        const std::int16_t answer = now.listing == DialupService::Listing::Ok && now.firstConnected ? True : False;
        if ((answer != last_ || now.listing != DialupService::Listing::Ok) && changed_)
            changed_();
    }

    LinuxDialupService kernel_;
    NetworkManagerWatch manager_;
    MergedDialupService merged_;
    DialupProbe probe_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::int16_t last_ = False;
    std::string sessionLink_;
    std::function<void()> changed_;
};

} // namespace

std::unique_ptr<ConnectionProbe> makeSystemProbe(MessageDialog& dialog)
{
    return std::make_unique<LinuxSystemProbe>(dialog);
}

std::unique_ptr<LinkHangUp> makeSystemHangUp(ConnectionProbe& probe)
{
    const auto* system = dynamic_cast<LinuxSystemProbe*>(&probe);
    if (!system)
        return nullptr;
    return std::make_unique<LinuxHangUp>(system->manager(), system->merged());
}
