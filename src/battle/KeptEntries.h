#pragma once
// The entries of a map emptied and filled again over and over (a battle's
// results of one action, a figure's amounts) are kept aside and filled
// again, so that refilling takes nothing from the heap once they exist.

#include <utility>
#include <vector>

template <class Map>
class TKeptEntries {
public:
    // Empties `map`; its entries are kept for the next additions.
    void Empty(Map& map) {
        while (!map.empty()) spare_.push_back(map.extract(map.begin()));
    }

    // Adds `key` with `value`, in a kept entry when there is one; a key
    // already there keeps its value (false).
    bool Add(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
        if (map.contains(key)) return false;
        if (spare_.empty()) {
            map.emplace(key, value);
            return true;
        }
        typename Map::node_type node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        node.mapped() = value;
        map.insert(std::move(node));
        return true;
    }

    // `to` becomes a copy of `from`.
    void Assign(Map& to, const Map& from) {
        if (&to == &from) return;
        Empty(to);
        for (const auto& [key, value] : from) Add(to, key, value);
    }

private:
    std::vector<typename Map::node_type> spare_;
};
