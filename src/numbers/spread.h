// The spread of a set of timings, as the benchmarks report it: the median, the 99th percentile
// (the smallest value at least 99 in 100 do not pass) and the largest, and the mean.
#pragma once

#include <algorithm>
#include <vector>

template <class T> struct Spread {
    T median, p99, most;
    double mean;
};

template <class T> Spread<T> SpreadOf(std::vector<T> values) {
    if (values.empty())
        return {T(), T(), T(), 0.0};
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double sum = 0;
    for (T v : values)
        sum += (double)v;
    return {values[n / 2], values[(n * 99 + 99) / 100 - 1], values.back(), sum / (double)n};
}
