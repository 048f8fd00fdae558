#pragma once
// One entry of the text-line table: an id, a tag, a flag and its text
// variants (for the server list: a server and its host addresses).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CTextLine {
public:
    // A number in [min, maxExclusive), uniformly.
    using RandomRange = std::function<int(int min, int maxExclusive)>;

    std::uint16_t id = 0;
    std::string tag;
    bool flag = false;
    std::vector<std::string> texts;

    // False for an empty text or one already there.
    bool AddText(std::string_view text);
    // One variant chosen uniformly (the random source is not asked for a
    // single variant); `fallback` when the chosen one is empty or there is none.
    std::string PickRandomText(const RandomRange& random, std::string_view fallback) const;
    std::string FirstText() const { return texts.empty() ? std::string() : texts.front(); }
    void Release() {
        texts.clear();
        texts.shrink_to_fit();
    }
};
