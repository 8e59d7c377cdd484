#pragma once
// The figures the measures print of their samples.
#include <algorithm>
#include <vector>

// The value below which the part p (0..1) of the samples lies; 0 for none.
inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

inline double Mediana(std::vector<double> v) { return Percentile(std::move(v), 0.5); }
