// Small timing helpers for benchmarks that time single operations by hand (a synced write
// swings too much between runs for an average to mean anything).
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The middle value (0 for none).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double MicrosecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}
