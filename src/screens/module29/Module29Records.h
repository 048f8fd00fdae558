#pragma once
// The records of the module 29 exchange list as the 29/1 reply fills them:
// offers and their pages, range rewards and their pages, the currency
// displays the module 19 window shows and the module 27 rows' percentages.
// Goods kinds are 1 (a goods-table thing) and 2 (an item); other kinds are
// kept as they come.

#include <cstdint>
#include <vector>

// One valid entry of an offer section.
struct CModule29Offer {
    static constexpr std::uint8_t kKindGoods = 1;
    static constexpr std::uint8_t kKindItem = 2;

    std::int32_t currencyId = 0;
    std::int32_t price = 0;
    std::uint8_t goodsKind = 0;
    std::int32_t goodsId = 0;
    std::int32_t goodsCount = 0;
    bool marked = false;
    // 0 none; 1 and 2 pick a state text.
    std::int32_t state = 0;

    void Set(std::int32_t currency, std::int32_t cost, std::uint8_t kind, std::int32_t id, std::int32_t count,
             bool mark, std::int32_t entryState) {
        currencyId = currency;
        price = cost;
        goodsKind = kind;
        goodsId = id;
        goodsCount = count;
        marked = mark;
        state = entryState;
    }
};

// One offer section: the currency of its first valid offer (0 while none).
class CModule29OfferPage {
public:
    std::int32_t GetCurrencyId() const noexcept { return currencyId_; }
    void SetCurrencyId(std::int32_t id) noexcept { currencyId_ = id; }
    const std::vector<CModule29Offer>& GetOffers() const noexcept { return offers_; }
    std::vector<CModule29Offer>& GetOffers() noexcept { return offers_; }
    void Clear() {
        currencyId_ = 0;
        offers_.clear();
    }

private:
    std::int32_t currencyId_ = 0;
    std::vector<CModule29Offer> offers_;
};

// One valid entry of a range section: goods for a from-to range of the
// module 42 standing.
struct CModule29RangeReward {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::uint8_t goodsKind = 0;
    std::int32_t goodsId = 0;
    std::int32_t goodsCount = 0;

    void Set(std::int32_t low, std::int32_t high, std::uint8_t kind, std::int32_t id, std::int32_t count) {
        from = low;
        to = high;
        goodsKind = kind;
        goodsId = id;
        goodsCount = count;
    }
};

// One range section: the key of its first valid entry (0 while none).
class CModule29RangePage {
public:
    std::int32_t GetKey() const noexcept { return key_; }
    void SetKey(std::int32_t key) noexcept { key_ = key; }
    const std::vector<CModule29RangeReward>& GetRewards() const noexcept { return rewards_; }
    std::vector<CModule29RangeReward>& GetRewards() noexcept { return rewards_; }
    void Clear() {
        key_ = 0;
        rewards_.clear();
    }

private:
    std::int32_t key_ = 0;
    std::vector<CModule29RangeReward> rewards_;
};

// A currency whose balance the module 19 window shows (kind 1) on the
// listed pages (none: every page).
struct CModule29CurrencyDisplay {
    std::uint8_t kind = 0;
    std::int32_t currencyId = 0;
    std::vector<std::int32_t> pageIds;

    void Set(std::uint8_t displayKind, std::int32_t currency, std::vector<std::int32_t> pages) {
        kind = displayKind;
        currencyId = currency;
        pageIds = std::move(pages);
    }
};

// The percentage applied to one module 27 offer row's value.
struct CModule29RowPercent {
    std::uint8_t percent = 0;
    std::int32_t rowId = 0;

    void Set(std::uint8_t value, std::int32_t row) {
        percent = value;
        rowId = row;
    }
};
