#pragma once
// A multicast change callback: state holders raise it after storing a new value, and every
// subscriber is called synchronously, in the order it subscribed, with that value.
//
//   engine::Subscription coins_ = record.CoinChangeEvent.Subscribe([&](int coins) { ... });
//   ...                     // the subscription ends when coins_ goes (or on coins_.Reset())
//
// A subscription is a scoped object: it ends when it is destroyed, and it may outlive its event
// (it then ends with nothing to remove). Subscribers may join or leave while the event fires: one
// that left is not called again (not even later in the same firing, so a box that unsubscribes
// and goes away is never called after), one that joined is first called on the next firing.
// Firing walks the list in place and allocates nothing.
//
// The older form with integer ids (Add, Remove) stays for the screens that still keep ids.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// What a subscription removes itself from.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Remove(int id) = 0;
};
}  // namespace detail

/// One subscription to a ChangeEvent; unsubscribes when destroyed. Movable, not copyable; an
/// empty one (default made, moved from or reset) holds nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriptionSource> source, int id)
        : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& o) noexcept : source_(std::move(o.source_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            source_ = std::move(o.source_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Ends the subscription now.
    void Reset() {
        if (id_ == 0) return;
        if (auto source = source_.lock()) source->Remove(id_);
        source_.reset();
        id_ = 0;
    }
    /// Subscribed (to an event that may since have gone).
    explicit operator bool() const { return id_ != 0; }

private:
    std::weak_ptr<detail::SubscriptionSource> source_;
    int id_ = 0;
};

template <typename T>
class ChangeEvent {
public:
    using Handler = std::function<void(const T&)>;

    ChangeEvent() : core_(std::make_shared<Core>()) {}
    // One event, one list: copies would share or split it, so there are none.
    ChangeEvent(const ChangeEvent&) = delete;
    ChangeEvent& operator=(const ChangeEvent&) = delete;

    /// Subscribes for as long as the returned object lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const int id = core_->Add(std::move(handler));
        return Subscription(core_, id);
    }
    /// Subscribes until Remove(id); the id is never 0.
    int Add(Handler handler) { return core_->Add(std::move(handler)); }
    void Remove(int id) { core_->Remove(id); }
    /// Removes every subscriber.
    void Clear() { core_->Clear(); }
    bool HasSubscribers() const { return core_->HasSubscribers(); }

    void Invoke(const T& value) { core_->Invoke(value); }
    void operator()(const T& value) { Invoke(value); }

private:
    class Core final : public detail::SubscriptionSource {
    public:
        int Add(Handler handler) {
            const int id = ++lastId_;
            (firing_ > 0 ? joining_ : entries_).push_back({id, false, std::move(handler)});
            return id;
        }
        void Remove(int id) override {
            for (auto* list : {&entries_, &joining_}) {
                for (auto& e : *list) {
                    if (e.id == id) e.removed = true;
                }
            }
            Compact();
        }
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

    // Shared with the subscriptions, which see through a weak reference when it has gone.
    std::shared_ptr<Core> core_;
};

}  // namespace engine
