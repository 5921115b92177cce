#pragma once
// A multicast change callback: subscribers are called synchronously, in subscription order, with
// the stored value after a setter has stored it.
#include <functional>
#include <utility>
#include <vector>

template <typename T>
class DataChangeEvent {
public:
    using Handler = std::function<void(T)>;

    /// Returns an id for Remove.
    int Add(Handler handler) {
        handlers_.push_back({++nextId_, std::move(handler)});
        return nextId_;
    }
    void Remove(int id) {
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].first == id) {
                handlers_.erase(handlers_.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void Invoke(T value) const {
        // A handler may subscribe or unsubscribe while we call: walk a copy of the ids.
        if (handlers_.empty()) return;
        auto copy = handlers_;
        for (auto& [id, fn] : copy)
            fn(value);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};
