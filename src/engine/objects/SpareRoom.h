#pragma once
// The room of destroyed objects' lists and texts, kept emptied for the next
// object that needs a list or text of that kind, so that objects made and
// dropped in a steady scene (a figure's copies, their panels' widget lists,
// their long names) take nothing new from the heap. Up to kKept of each kind
// are kept, none larger than kLargest. The engine runs on one thread.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class Container, std::size_t kKept = 64, std::size_t kLargest = 256>
class SpareRoom {
public:
    // Gives `list` kept room when it has less than `needed`: the room kept
    // last of those large enough. What the list held is dropped.
    static void Fill(Container& list, std::size_t needed = 1) noexcept {
        if (list.capacity() >= needed) return;
        std::vector<Container>& shelf = Shelf();
        for (std::size_t i = shelf.size(); i-- > 0;) {
            if (shelf[i].capacity() < needed) continue;
            list.swap(shelf[i]);
            shelf[i].swap(shelf.back());
            shelf.pop_back();
            return;
        }
    }
    // Keeps the room of `list`, which is emptied, when it has more than an
    // empty one has; on a full shelf it takes the place of the smallest room
    // kept when it is larger.
    static void Keep(Container& list) noexcept {
        if (list.capacity() <= EmptyCapacity() || list.capacity() > kLargest) return;
        std::vector<Container>& shelf = Shelf();
        list.clear();
        if (shelf.size() < kKept) {
            shelf.emplace_back();
            shelf.back().swap(list);
            return;
        }
        std::size_t smallest = 0;
        for (std::size_t i = 1; i < shelf.size(); ++i)
            if (shelf[i].capacity() < shelf[smallest].capacity()) smallest = i;
        if (shelf[smallest].capacity() < list.capacity()) shelf[smallest].swap(list);
    }
    static std::size_t KeptCount() noexcept { return Shelf().size(); }

private:
    static std::size_t EmptyCapacity() noexcept {
        static const std::size_t capacity = Container().capacity();
        return capacity;
    }
    // Never destroyed: objects held by static objects go after every other
    // static object, and still find their shelf.
    static std::vector<Container>& Shelf() noexcept {
        static std::vector<Container>* const shelf = [] {
            auto* made = new std::vector<Container>;
            made->reserve(kKept);
            return made;
        }();
        return *shelf;
    }
};

}  // namespace engine
