#pragma once
// The comma-separated number lists that design-table texts carry in one text
// field: every piece between commas, empty ones included, in text order.

#include <string_view>

#include "data/CTableText.h"

class CCommaList {
public:
    // Calls fn(piece) for each piece; stops early when fn returns false.
    template <class Fn>
    static void ForEachPiece(std::string_view text, Fn&& fn) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            const std::string_view piece =
                text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            if (!fn(piece)) return;
            if (comma == std::string_view::npos) return;
            start = comma + 1;
        }
    }

    // The positive numbers of the text, each once, in text order: pieces
    // that are not numbers, 0, negative values and repeats are dropped.
    template <class List>
    static void ReadDistinctPositive(std::string_view text, List& list) {
        list.clear();
        ForEachPiece(text, [&list](std::string_view piece) {
            typename List::value_type value = 0;
            if (CTableText::ParseInteger(piece, value) && value > 0) {
                bool present = false;
                for (const auto& v : list)
                    if (v == value) {
                        present = true;
                        break;
                    }
                if (!present) list.push_back(value);
            }
            return true;
        });
    }
};
