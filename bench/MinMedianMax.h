#pragma once

#include <algorithm>
#include <vector>

// The figures every benchmark reports over its runs.
struct MinMedianMax {
    double min, median, max;
};

inline MinMedianMax minMedianMax(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}
