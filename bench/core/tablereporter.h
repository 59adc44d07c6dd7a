#pragma once

#include <benchmark/benchmark.h>

namespace quorbel::bench {

/**
 * Reports Google Benchmark's results as rows of the bench table (see
 * tablerow.h): the time per call of every benchmark, and for a family run
 * with a complexity the fitted growth and how well it fits.
 */
class TableReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
};

} // namespace quorbel::bench
