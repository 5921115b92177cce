/*
 * Schedules coroutines cooperatively on behalf of components. Routines::Start() runs a routine up
 * to its first wait; each co_await leaves a WaitState in the promise, and the ResumeFrame(),
 * ResumeFixedStep() and ResumeEndOfFrame() passes resume the routines whose wait is over. Stopped
 * or finished routines lose their coroutine frame first and their list entry later, when a pass
 * ends and compacts the list. The scheduler and the frame free lists are shared without a lock, so
 * all of this must stay on one thread.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// The record of one started routine. Stopped and destroyed differ while a routine stops itself:
// its frame is still executing, so it is only marked and is destroyed once it suspends. Entries
// are held by unique_ptr, so an Entry pointer survives growth of the list when a running routine
// starts another.
struct Entry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    Routine::Handle h;
    bool stopped = false;
    bool running = false;
    bool destroyed = false;  // its frame is gone; the entry leaves the list at the next compaction
};

struct Scheduler {
    // In start order, which is also ascending id order: lookups by id are binary searches.
    std::vector<std::unique_ptr<Entry>> entries;
    // Compacted entries kept for reuse (their names keep their capacity).
    std::vector<std::unique_ptr<Entry>> spare;
    // Ids are never reused, even when an entry is, so an old handle cannot reach a newer routine.
    // Id 0 is never given out.
    uint64_t nextId = 1;
    int live = 0;
    bool needsCompaction = false;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

// Finds an entry whose frame still exists, including one that is marked stopped but still running.
// With ids 3, 5 and 9, a search for 4 lands on 5 and gives nullptr.
Entry* FindLive(uint64_t id) {
    auto& es = S().entries;
    auto it = std::lower_bound(es.begin(), es.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    if (it == es.end() || (*it)->id != id || (*it)->destroyed) return nullptr;
    return it->get();
}

// Must not be called while the routine is executing. Destroying the frame also runs the
// destructors of its locals; the flag keeps the live count from dropping twice.
void DestroyEntry(Entry* e) {
    if (e->h) {
        e->h.destroy();
        e->h = {};
    }
    if (!e->destroyed) {
        e->destroyed = true;
        --S().live;
    }
    S().needsCompaction = true;
}

// Free lists of coroutine frames by size class (64-byte steps up to 4 KB; larger frames go
// straight to the system allocator).
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

// The link is stored inside the freed block itself, so the lists need no memory of their own.
struct FreeFrame {
    FreeFrame* next;
};

FreeFrame*& FreeList(std::size_t cls) {
    static FreeFrame* lists[kFrameClasses] = {};
    return lists[cls];
}

// Runs one routine until its next suspension; ends it when it finishes or was stopped meanwhile.
void Resume(Entry* e) {
    e->running = true;
    // Forgets the old wait, so that the next one starts from a clean state.
    e->h.promise().wait = {};
    e->h.resume();
    e->running = false;
    // A stop requested during the run takes effect here. Asking done() requires that the routine
    // suspends at its end; otherwise its frame would already be gone.
    if (e->stopped || e->h.done()) {
        e->stopped = true;
        DestroyEntry(e);
    }
}

void StopEntry(Entry* e) {
    if (e->stopped) return;
    e->stopped = true;
    if (!e->running) DestroyEntry(e);
}

// Removes dead entries without changing the order of the rest, which the binary search needs. With
// entries 1, 2, 3 and 2 destroyed, 2 goes to the spares and 3 moves into its slot. It shifts
// indices, so stopping only requests it.
void Compact() {
    auto& s = S();
    if (!s.needsCompaction) return;
    size_t keep = 0;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (s.entries[i]->stopped && s.entries[i]->destroyed) {
            s.spare.push_back(std::move(s.entries[i]));
        } else {
            if (keep != i) s.entries[keep] = std::move(s.entries[i]);
            ++keep;
        }
    }
    s.entries.resize(keep);
    s.needsCompaction = false;
}

bool Ready(const detail::WaitState& w) {
    using detail::WaitKind;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Frame:
            return Time::frameCount() > w.frame;
        // A microsecond of slack: frame times that add up to the wait must not miss it by rounding.
        case WaitKind::Seconds:
            // The frame check makes even Wait(0) last until a later frame: begun in frame 10, it
            // resumes in frame 11 at the earliest.
            return Time::frameCount() > w.frame && Time::time() + 1e-6 >= w.until;
        case WaitKind::RealSeconds:
            return Time::frameCount() > w.frame && Time::realtimeSinceStartup() + 1e-6 >= w.until;
        case WaitKind::Until:
            // The predicate is not called in the frame the wait began; an empty one counts as
            // true.
            return Time::frameCount() > w.frame && (!w.predicate || w.predicate());
        case WaitKind::Child:
            // Any end of the child releases the parent, whether it finished, failed or was
            // stopped.
            return FindLive(w.child) == nullptr;
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            // These two kinds are left to their own passes.
            return false;
    }
    return false;
}

template <typename Pred>
void ResumeWhere(Pred pred) {
    auto& s = S();
    // Routines started during this pass wait for the next one.
    size_t n = s.entries.size();
    // Walks by index, because a resumed routine may start others and make the list reallocate.
    for (size_t i = 0; i < n; ++i) {
        Entry* e = s.entries[i].get();
        // A running routine must not be resumed again from within itself.
        if (e->stopped || e->running) continue;
        if (pred(e->h.promise().wait)) Resume(e);
    }
    Compact();
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up to whole steps: 100 bytes fall into class 2 and get a 128-byte block. Class 63, or
    // 4032 bytes, is the largest that is recycled.
    const std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
    if (cls >= kFrameClasses) return ::operator new(size);
    FreeFrame*& head = FreeList(cls);
    if (FreeFrame* f = head) {
        head = f->next;
        return f;
    }
    return ::operator new(cls* kFrameStep);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t cls = (size + kFrameStep - 1) / kFrameStep;
    if (cls >= kFrameClasses) {
        ::operator delete(p);
        return;
    }
    // The block is kept for the next frame of its class rather than returned to the system. Every
    // block of a class has the full class size, so it fits any frame of that class.
    auto* f = static_cast<FreeFrame*>(p);
    f->next = FreeList(cls);
    FreeList(cls) = f;
}

// The exception ends here: it is logged, the routine counts as finished, and a parent waiting for
// it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Errorf("routine failed: {}", ex.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // A routine that was never handed to Start() still owns its frame.
    if (h_) h_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner;
    // The child gets the parent's owner, so StopAllOf() reaches both. It runs at once, up to its
    // first wait.
    RoutineHandle child = Routines::Start(owner, std::move(*this->child), {});
    if (!Routines::IsRunning(child)) return false;  // finished at once: carry on
    parent.promise().wait = {};
    parent.promise().wait.kind = detail::WaitKind::Child;
    parent.promise().wait.child = child.id;
    return true;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    state.frame = Time::frameCount();
    state.fixedStep = Time::fixedStepCount();
    // Until now the field held a duration; here it becomes a deadline. Wait(2) awaited at time 10
    // ends at 12, however long before that the awaiter was made.
    if (state.kind == WaitKind::Seconds) state.until += Time::time();
    if (state.kind == WaitKind::RealSeconds) state.until += Time::realtimeSinceStartup();
    h.promise().wait = std::move(state);
}

detail::WaitAwaiter Wait(float seconds) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Seconds;
    a.state.until = seconds;
    return a;
}
detail::WaitAwaiter WaitRealtime(float seconds) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::RealSeconds;
    a.state.until = seconds;
    return a;
}
detail::WaitAwaiter NextFrame() {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Frame;
    return a;
}
detail::WaitAwaiter EndOfFrame() {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::EndOfFrame;
    return a;
}
detail::WaitAwaiter NextFixedStep() {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::FixedStep;
    return a;
}
detail::WaitAwaiter Until(std::function<bool()> predicate) {
    detail::WaitAwaiter a;
    a.state.kind = detail::WaitKind::Until;
    a.state.predicate = std::move(predicate);
    return a;
}

RoutineHandle Routines::Start(Component* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto& s = S();
    std::unique_ptr<Entry> e;
    if (!s.spare.empty()) {
        // A spare still carries its last routine's values, so every field is set again below.
        e = std::move(s.spare.back());
        s.spare.pop_back();
    } else {
        e = std::make_unique<Entry>();
    }
    e->id = s.nextId++;
    e->owner = owner;
    e->name.assign(name);
    e->h = h;
    e->stopped = false;
    e->running = false;
    e->destroyed = false;
    // Must be set before the first run, since awaiting a child reads it.
    h.promise().owner = owner;
    Entry* raw = e.get();
    ++s.live;
    s.entries.push_back(std::move(e));
    // Taken before the run, because the routine may already end in it; the handle returned then
    // names a routine that is no longer running.
    RoutineHandle handle{raw->id};
    Resume(raw);  // runs up to its first wait
    return handle;
}

void Routines::Stop(RoutineHandle handle) {
    if (Entry* e = FindLive(handle.id)) StopEntry(e);
}

void Routines::StopByName(Component* owner, std::string_view name) {
    // StopEntry() does not remove the entry from the list; that is left to the next compaction.
    for (auto& e : S().entries) {
        if (!e->stopped && e->owner == owner && e->name == name) StopEntry(e.get());
    }
}

void Routines::StopAllOf(Component* owner) {
    for (auto& e : S().entries) {
        if (!e->stopped && e->owner == owner) StopEntry(e.get());
    }
}

bool Routines::IsRunning(RoutineHandle handle) {
    // Stays true for a routine that has stopped itself until it suspends, while the check by name
    // below turns false at once.
    return FindLive(handle.id) != nullptr;
}

bool Routines::IsRunning(Component* owner, std::string_view name) {
    for (auto& e : S().entries) {
        if (!e->stopped && e->owner == owner && e->name == name) return true;
    }
    return false;
}

int Routines::Count() {
    return S().live;
}

void Routines::ResumeFrame() {
    // Serves every wait except those for a fixed step or the end of the frame.
    ResumeWhere(Ready);
}

void Routines::ResumeFixedStep() {
    ResumeWhere([](const detail::WaitState& w) {
        // A wait begun during a fixed step needs a later step to end.
        return w.kind == detail::WaitKind::FixedStep && Time::fixedStepCount() > w.fixedStep;
    });
}

void Routines::ResumeEndOfFrame() {
    ResumeWhere([](const detail::WaitState& w) { return w.kind == detail::WaitKind::EndOfFrame; });
}

void Routines::Clear() {
    auto& s = S();
    for (auto& e : s.entries) {
        // A routine that calls this itself is only marked, and its entry goes at a later
        // compaction.
        if (!e->stopped) StopEntry(e.get());
    }
    Compact();
}

}  // namespace engine
