// The value below which `percent` percent of the values lie (nearest rank);
// 0 for none.
#pragma once

#include <algorithm>
#include <vector>

namespace imagesaver::bench {

inline double Percentile(std::vector<double> values, int percent)
{
    if (values.empty()) return 0;
    const size_t rank = (values.size() - 1) * percent / 100;
    std::nth_element(values.begin(), values.begin() + rank, values.end());
    return values[rank];
}

}  // namespace imagesaver::bench
