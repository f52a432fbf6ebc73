#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Carries a call to the window thread and waits for it, the way a sent window message does.
// On the window thread the call runs directly. From any other thread it is queued through
// `post` and the caller blocks until the window thread has run it; what the handler throws is
// thrown again to the caller, as with a direct call. The caller is always let go: once shutdown
// has begun, calls from other threads return at once (a queued call that has not started is
// dropped), so a callback blocked in a delivery cannot deadlock the window thread that is
// tearing down; and a call whose queued work is destroyed unrun (its window is gone) returns.
class SyncDelivery {
public:
    using Work = std::function<void()>;
    // Queues work to be run later on the window thread (a Qt queued call, a test's loop).
    using Post = std::function<void(Work)>;

    explicit SyncDelivery(Post post, std::thread::id windowThread = std::this_thread::get_id());
    ~SyncDelivery();
    SyncDelivery(const SyncDelivery&) = delete;
    SyncDelivery& operator=(const SyncDelivery&) = delete;

    void Deliver(const Work& handler);
    void BeginShutdown();
    bool OnWindowThread() const { return std::this_thread::get_id() == m_windowThread; }

private:
    struct Shared;
    struct Call;
    struct Ticket;

    Post m_post;
    std::thread::id m_windowThread;
    // Outlives this object while queued calls still refer to it.
    std::shared_ptr<Shared> m_shared;
};
