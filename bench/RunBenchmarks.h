#pragma once

// The main() of a benchmark against the real kernel: a network namespace of
// its own, then the cases `registerAll` registers, run as Google Benchmark's
// command line asks.

#include "NetworkNamespace.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

template <class Register>
int runBenchmarks(int argc, char** argv, const char* name, Register registerAll)
{
    const netns::Entry entry = netns::enterOwn();
    if (!entry.entered) {
        std::fprintf(stderr, "%s needs a network namespace of its own: %s\n", name, entry.reason.c_str());
        return 1;
    }
    // The probe's sources are Qt objects, though no event loop runs here.
    QCoreApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
