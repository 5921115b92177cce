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
        if (depth_ > 0) {
            pendingAdd_.push_back({++nextId_, std::move(handler)});
        } else {
            handlers_.push_back({++nextId_, std::move(handler)});
        }
        return nextId_;
    }
    void Remove(int id) {
        if (depth_ > 0) {
            // The dispatch under way still calls it, as if it had walked a copy of the list.
            pendingRemove_.push_back(id);
            return;
        }
        Erase(id);
    }
    void Clear() {
        if (depth_ > 0) {
            for (auto& h : handlers_)
                pendingRemove_.push_back(h.first);
            pendingAdd_.clear();
            return;
        }
        handlers_.clear();
    }
    bool empty() const { return handlers_.empty(); }
    void Invoke(T value) const {
        // Subscriptions and removals made by a handler take effect once every dispatch of this
        // event has returned, so the list is walked in place (no copy: setters fire every frame).
        if (handlers_.empty()) return;
        ++depth_;
        for (size_t i = 0; i < handlers_.size(); ++i)
            handlers_[i].second(value);
        if (--depth_ == 0 && (!pendingAdd_.empty() || !pendingRemove_.empty())) {
            auto* self = const_cast<DataChangeEvent*>(this);
            for (int id : pendingRemove_)
                self->Erase(id);
            pendingRemove_.clear();
            for (auto& h : pendingAdd_)
                handlers_.push_back(std::move(h));
            pendingAdd_.clear();
        }
    }

private:
    void Erase(int id) {
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].first == id) {
                handlers_.erase(handlers_.begin() + static_cast<long>(i));
                return;
            }
        }
        for (size_t i = 0; i < pendingAdd_.size(); ++i) {
            if (pendingAdd_[i].first == id) {
                pendingAdd_.erase(pendingAdd_.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    mutable std::vector<std::pair<int, Handler>> handlers_;
    mutable std::vector<std::pair<int, Handler>> pendingAdd_;
    mutable std::vector<int> pendingRemove_;
    mutable int depth_ = 0;
    int nextId_ = 0;
};
