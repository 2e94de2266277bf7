// Run: build/release/bench/bench_ChkOnline --benchmark_repetitions=10
//      --benchmark_report_aggregates_only=true
// Each case runs with 1, 4 and 64 PPP links up, besides loopback, in a
// network namespace of its own.

#include "Fakes.h"
#include "NetworkNamespace.h"
#include "SystemProbe.h"
#include "TunLink.h"

#include <benchmark/benchmark.h>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

std::vector<TunLink> links;

bool haveLinks(benchmark::State& state)
{
    const auto wanted = static_cast<std::size_t>(state.range(0));
    if (links.size() == wanted)
        return true;
    try {
        links.clear();
        for (std::size_t i = 0; i < wanted; ++i) {
            links.emplace_back("ppp" + std::to_string(i));
            links.back().setUp(true);
        }
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

// One link dump over `fd`, reading nothing but the message headers it takes
// to find the end: what any reader of the kernel's links pays at least.
bool dump(int fd)
{
    struct {
        nlmsghdr header;
        ifinfomsg link;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    if (::send(fd, &request, sizeof request, 0) != sizeof request)
        return false;
    alignas(nlmsghdr) unsigned char buffer[32768];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        for (std::size_t at = 0; at + sizeof(nlmsghdr) <= static_cast<std::size_t>(got);) {
            nlmsghdr header;
            std::memcpy(&header, buffer + at, sizeof header);
            if (header.nlmsg_type == NLMSG_DONE)
                return true;
            if (header.nlmsg_type == NLMSG_ERROR || header.nlmsg_len < sizeof header)
                return false;
            at += NLMSG_ALIGN(header.nlmsg_len);
        }
    }
}

int routeSocket() { return ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE); }

void BareDump(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    for (auto _ : state) {
        const int fd = routeSocket();
        const bool ok = fd >= 0 && dump(fd);
        ::close(fd);
        if (!ok) {
            state.SkipWithError("link dump failed");
            return;
        }
    }
    state.counters["links"] = double(links.size());
}

// Shows what the fresh socket of each call costs.
void DumpOnKeptSocket(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    const int fd = routeSocket();
    for (auto _ : state) {
        if (!dump(fd)) {
            state.SkipWithError("link dump failed");
            break;
        }
    }
    ::close(fd);
    state.counters["links"] = double(links.size());
}

void ChkOnline(benchmark::State& state)
{
    if (!haveLinks(state))
        return;
    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    if (probe->ChkOnline() != ConnectionProbe::True) {
        state.SkipWithError("the first PPP link does not read as connected");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(probe->ChkOnline());
    if (!dialog.shown.empty())
        state.SkipWithError("the listing failed during the run");
    state.counters["links"] = double(links.size());
}

} // namespace

int main(int argc, char** argv)
{
    const netns::Entry entry = netns::enterOwn();
    if (!entry.entered) {
        std::fprintf(stderr, "bench_ChkOnline needs a network namespace of its own: %s\n", entry.reason.c_str());
        return 1;
    }
    for (const int n : {1, 4, 64}) {
        benchmark::RegisterBenchmark("BareDump", BareDump)->Arg(n);
        benchmark::RegisterBenchmark("ChkOnline", ChkOnline)->Arg(n);
        benchmark::RegisterBenchmark("DumpOnKeptSocket", DumpOnKeptSocket)->Arg(n);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    links.clear();
    return 0;
}
