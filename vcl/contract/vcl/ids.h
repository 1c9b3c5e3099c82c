#pragma once
// Numbers handed out and given back, as menu command identifiers are.

#include <optional>

namespace ids {

// The lowest number from `first` to `last` that the ordered map `taken`
// has no key for; none when all are taken.
template <class Map>
std::optional<unsigned> lowest_free(const Map& taken, unsigned first, unsigned last)
{
    unsigned candidate = first;
    for (auto it = taken.lower_bound(first); it != taken.end() && it->first == candidate; ++it) {
        if (candidate == last) return std::nullopt;
        ++candidate;
    }
    if (candidate > last) return std::nullopt;
    return candidate;
}

} // namespace ids
