#pragma once

#include "LinkHangUp.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// Hangs up a kernel PPP link that no connection manager runs by ending the
// pppd that owns it. The pid comes from pppd's own pid files (<if>.pid, or
// ppp-<linkname>.pid whose second line names the interface), and is
// signalled only once its process is seen to be a pppd holding that link: a
// file is no proof, and a stale or planted pid must never be signalled.
class PppdHangUp {
public:
    struct Places {
        std::string run = "/run";
        std::string proc = "/proc";
    };

    PppdHangUp();
    explicit PppdHangUp(Places places) : places_(std::move(places)) {}

    // SIGTERM to the owner of `interface`; the message says why not.
    // `linkNames` are link names it may run by, whose pid files are opened
    // by their paths before any search.
    LinkHangUp::Outcome hangUp(const std::string& interface, const std::vector<std::string>& linkNames = {}) const;

    // The link names pppd was given (its linkname option), each with the
    // interface it runs, from the pid files of the system's: those of the
    // `chosen` names by their paths, the rest as a bounded walk finds them.
    std::vector<std::pair<std::string, std::string>> linkNames(const std::vector<std::string>& chosen = {}) const;

    // The pid of the pppd that owns `interface`, or why none was found.
    std::optional<pid_t> owner(const std::string& interface, std::string& why,
                               const std::vector<std::string>& linkNames = {}) const;

private:
    std::optional<pid_t> pidFrom(const std::string& file, const std::string& interface, bool nameInFile,
                                 std::string& why) const;
    bool ownsLink(pid_t pid, const std::string& interface, std::string& why) const;

    Places places_;
};
