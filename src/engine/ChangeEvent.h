#pragma once
// A multicast change callback: state holders raise it after storing a new value, and every
// subscriber is called synchronously, in the order it subscribed, with that value.
//
//   int id = record.CoinChangeEvent.Add([&](int coins) { label->SetText(...); });
//   ...
//   record.CoinChangeEvent.Remove(id);
//
// Subscribers may join or leave while the event fires: one removed is not called again (not even
// later in the same firing, so a box that unsubscribes and goes away is never called after), one
// added is first called on the next firing. Firing walks the list in place and allocates nothing.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class ChangeEvent {
public:
    using Handler = std::function<void(const T&)>;

    /// Subscribes; the id (never 0) removes the subscription again.
    int Add(Handler handler) {
        int id = ++lastId_;
        (firing_ > 0 ? joining_ : entries_).push_back({id, false, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        for (auto* list : {&entries_, &joining_}) {
            for (auto& e : *list) {
                if (e.id == id) e.removed = true;
            }
        }
        Compact();
    }
    /// Removes every subscriber.
    void Clear() {
        for (auto& e : entries_)
            e.removed = true;
        joining_.clear();
        Compact();
    }
    bool HasSubscribers() const {
        for (const auto& e : entries_) {
            if (!e.removed) return true;
        }
        return !joining_.empty();
    }

    void Invoke(const T& value) {
        if (entries_.empty()) return;
        ++firing_;
        // Additions wait in joining_, so the list does not move under a running handler; a
        // removed handler is only marked, so a handler may remove itself while it runs.
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].removed) entries_[i].handler(value);
        }
        --firing_;
        Compact();
    }
    void operator()(const T& value) { Invoke(value); }

private:
    struct Entry {
        int id;
        bool removed;
        Handler handler;
    };
    void Compact() {
        if (firing_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (auto& e : joining_) {
            if (!e.removed) entries_.push_back(std::move(e));
        }
        joining_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> joining_;  // added while firing
    int lastId_ = 0;
    int firing_ = 0;
};

}  // namespace engine
