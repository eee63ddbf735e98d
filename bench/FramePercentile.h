// The nearest-rank percentile the window benchmarks report their frame times by.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// `p` from 0 to 100; 0 for no values.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t at =
        std::min(values.size() - 1, std::size_t(p / 100.0 * double(values.size() - 1) + 0.5));
    return values[at];
}
