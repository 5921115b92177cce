#pragma once
// A multicast change event of the player record: subscribers add a callback and get an id to
// remove it with; firing calls every subscriber, in the order they subscribed, with the new
// value. A subscriber may add or remove subscribers (itself included) while the event fires:
// one removed is not called again, one added is first called on the next firing.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <typename T>
class PlayerDataChangeHandler {
public:
    using Handler = std::function<void(const T&)>;

    /// Subscribes; the id (never 0) removes the subscription again.
    int Add(Handler handler) {
        int id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        for (auto& e : entries_) {
            if (e.id == id) e.handler = nullptr;
        }
        Compact();
    }
    /// Removes every subscriber.
    void Clear() {
        for (auto& e : entries_)
            e.handler = nullptr;
        Compact();
    }
    bool HasSubscribers() const {
        for (const auto& e : entries_) {
            if (e.handler) return true;
        }
        return false;
    }

    void Invoke(const T& value) {
        ++firing_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            // A copy: the call may add subscribers and so move the list.
            Handler handler = entries_[i].handler;
            if (handler) handler(value);
        }
        --firing_;
        Compact();
    }
    void operator()(const T& value) { Invoke(value); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void Compact() {
        if (firing_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> entries_;
    int lastId_ = 0;
    int firing_ = 0;
};
