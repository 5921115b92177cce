/*
 * Holds the current native layer and carries what it reports over to the main thread. Messages
 * wait in a locked queue, which a frame hook, added with the first accepted message, empties
 * before each frame. The safe area needs no queue: one slot keeps the latest insets and a flag
 * until they are taken.
 */
#include "platform/NativePlatform.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/DesktopNativePlatform.h"

namespace platform {
namespace {

struct Message {
    std::string object, method, arg;
};

// The only state shared with other threads: the queue, behind its lock.
struct Queue {
    std::mutex lock;
    std::deque<Message> pending;
    bool hooked = false;
};

Queue& Q() {
    static Queue q;
    return q;
}

// The safe area reported from the layer's thread, taken on the main thread.
struct ReportedSafeArea {
    std::mutex lock;
    SafeAreaInsets insets;
    bool changed = false;
};

ReportedSafeArea& Reported() {
    static ReportedSafeArea r;
    return r;
}

std::unique_ptr<NativePlatform>& Layer() {
    static std::unique_ptr<NativePlatform> layer;
    return layer;
}

}  // namespace

NativePlatform& NativePlatform::Get() {
    auto& layer = Layer();
    // Also runs after Set was given null. Set destroys the layer it replaces, so a reference from
    // Get must not be kept across it.
    if (!layer) layer = std::make_unique<DesktopNativePlatform>();
    return *layer;
}

void NativePlatform::Set(std::unique_ptr<NativePlatform> layer) {
    Layer() = std::move(layer);
}

void NativeSafeArea::Report(SafeAreaInsets insets) {
    // Clamped before the comparison, so that -5 reported after 0 does not count as a change.
    for (int* v : {&insets.top, &insets.bottom, &insets.left, &insets.right})
        *v = std::max(0, *v);
    ReportedSafeArea& r = Reported();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.insets == insets) return;
    r.insets = insets;
    r.changed = true;
}

// Several reports between two calls collapse into the last one. `out` is left untouched when the
// result is false.
bool NativeSafeArea::TakeChange(SafeAreaInsets& out) {
    ReportedSafeArea& r = Reported();
    std::lock_guard<std::mutex> guard(r.lock);
    if (!r.changed) return false;
    r.changed = false;
    out = r.insets;
    return true;
}

bool NativeMessages::Post(std::string objectName, std::string method, std::string arg) {
    Queue& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    if (arg.size() > kMaxArgumentBytes) {
        engine::Log::Errorf("platform message {}.{} refused: its text of {} bytes is over the limit",
                            ForLog(objectName), ForLog(method), arg.size());
        return false;
    }
    if (q.pending.size() >= kMaxPending) {
        engine::Log::Errorf("platform message {}.{} refused: {} messages are already waiting",
                            ForLog(objectName), ForLog(method), q.pending.size());
        return false;
    }
    if (!q.hooked) {
        // Hooks outlive engine resets, so once is enough.
        q.hooked = true;
        engine::Engine::AddHook(engine::FramePhase::BeforeFrame, [] { Deliver(); });
    }
    q.pending.push_back({std::move(objectName), std::move(method), std::move(arg)});
    return true;
}

int NativeMessages::Deliver() {
    // The lock is held only for the swap, so a receiver may call Post from its handler without
    // deadlock; that message waits for the next Deliver.
    std::deque<Message> batch;
    {
        std::lock_guard<std::mutex> guard(Q().lock);
        batch.swap(Q().pending);
    }
    int delivered = 0;
    for (const Message& m : batch) {
        engine::GameObject* target = engine::GameObject::Find(m.object);
        if (!target) {
            engine::Log::Warningf("platform message {}.{} dropped: no object of that name", ForLog(m.object),
                                  ForLog(m.method));
            continue;
        }
        bool known = false;
        // Every receiver on the object is offered the message, even after one has accepted it. It
        // still counts once in the result.
        for (size_t i = 0; i < target->components().size(); ++i) {
            auto* receiver = dynamic_cast<NativeMessageReceiver*>(target->components()[i].get());
            if (receiver && receiver->OnNativeMessage(m.method, m.arg)) known = true;
        }
        if (known) {
            ++delivered;
        } else {
            engine::Log::Warningf("platform message {}.{}({}) dropped: {} does not know it", ForLog(m.object),
                                  ForLog(m.method), ForLog(m.arg), ForLog(m.object));
        }
    }
    return delivered;
}

size_t NativeMessages::pendingCount() {
    std::lock_guard<std::mutex> guard(Q().lock);
    return Q().pending.size();
}

std::string NativeMessages::ForLog(std::string_view text, size_t max) {
    std::string out;
    for (char c : text.substr(0, max)) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast keeps UTF-8 text readable.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > max) out += "...";
    return out;
}

// `hooked` stays set, since the frame hook is still installed and a second one must not be added.
// A batch that Deliver has already taken is still handed out.
void NativeMessages::Clear() {
    std::lock_guard<std::mutex> guard(Q().lock);
    Q().pending.clear();
}

}  // namespace platform
