#pragma once
// A list of handlers subscribed to one of the toolkit's events. Handlers run
// in subscription order; a handler may unsubscribe itself (or any other)
// while the event runs.

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UIEventList {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for Remove.
    int Add(Handler handler) {
        if (!handler) return 0;
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Remove(int token) {
        for (auto& entry : handlers_)
            if (entry.token == token) entry.handler = nullptr;
        if (running_ == 0) Compact();
    }
    void Clear() {
        for (auto& entry : handlers_) entry.handler = nullptr;
        if (running_ == 0) handlers_.clear();
    }
    bool empty() const {
        for (const auto& entry : handlers_)
            if (entry.handler) return false;
        return true;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_)
            if (entry.handler) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++running_;
        // Handlers added while the event runs wait for the next time.
        const std::size_t count = handlers_.size();
        try {
            for (std::size_t i = 0; i < count; ++i)
                if (handlers_[i].handler) {
                    Handler copy = handlers_[i].handler;
                    copy(args...);
                }
        } catch (...) {
            if (--running_ == 0) Compact();
            throw;
        }
        if (--running_ == 0) Compact();
    }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> handlers_;
    int lastToken_ = 0;
    int running_ = 0;
};
