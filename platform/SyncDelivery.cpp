#include "platform/SyncDelivery.h"

#include <exception>

struct SyncDelivery::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool shuttingDown = false;
};

struct SyncDelivery::Call {
    enum State { queued, running, done, dropped, abandoned };
    explicit Call(const Work& work) : handler(work) {}
    // A reference: the sender's handler outlives the call, because the sender waits for it or
    // abandons it before it can start.
    const Work& handler;
    State state = queued;
    std::exception_ptr error;  // what the handler threw, for the sender
};

// Travels inside the posted work and nowhere else: when the work is destroyed without having
// run (the window that was to run it is gone and its queue was thrown away), the sender is let
// go instead of waiting for ever.
struct SyncDelivery::Ticket {
    Ticket(std::shared_ptr<Shared> s, std::shared_ptr<Call> c)
        : shared(std::move(s)), call(std::move(c)) {}
    ~Ticket() {
        {
            std::lock_guard lock(shared->mutex);
            if (call->state != Call::queued) return;
            call->state = Call::dropped;
        }
        shared->changed.notify_all();
    }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    std::shared_ptr<Shared> shared;
    std::shared_ptr<Call> call;
};

SyncDelivery::SyncDelivery(Post post, std::thread::id windowThread)
    : m_post(std::move(post)), m_windowThread(windowThread), m_shared(std::make_shared<Shared>()) {}

SyncDelivery::~SyncDelivery() {
    BeginShutdown();
}

void SyncDelivery::BeginShutdown() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->shuttingDown = true;
    }
    m_shared->changed.notify_all();
}

void SyncDelivery::Deliver(const Work& handler) {
    if (OnWindowThread()) {
        handler();
        return;
    }
    // Local copies: waiting must not touch members while the owner may be tearing down.
    const std::shared_ptr<Shared> shared = m_shared;
    auto call = std::make_shared<Call>(handler);
    {
        std::lock_guard lock(shared->mutex);
        if (shared->shuttingDown) return;
    }
    m_post([ticket = std::make_shared<Ticket>(shared, call)] {
        Shared& common = *ticket->shared;
        Call& sent = *ticket->call;
        {
            std::lock_guard lock(common.mutex);
            if (sent.state != Call::queued || common.shuttingDown) return;
            sent.state = Call::running;
        }
        // The window thread goes on with its work; the sender learns what went wrong.
        try {
            sent.handler();
        } catch (...) {
            sent.error = std::current_exception();
        }
        {
            std::lock_guard lock(common.mutex);
            sent.state = Call::done;
        }
        common.changed.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] {
        return call->state == Call::done || call->state == Call::dropped ||
               (shared->shuttingDown && call->state == Call::queued);
    });
    if (call->state == Call::queued) call->state = Call::abandoned;
    if (call->error) {
        const std::exception_ptr error = call->error;
        lock.unlock();
        std::rethrow_exception(error);
    }
}
