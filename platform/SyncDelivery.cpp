#include "platform/SyncDelivery.h"

struct SyncDelivery::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool shuttingDown = false;
};

struct SyncDelivery::Call {
    enum State { queued, running, done, abandoned };
    explicit Call(const Work& work) : handler(work) {}
    // A reference: the sender's handler outlives the call, because the sender waits for it or
    // abandons it before it can start.
    const Work& handler;
    State state = queued;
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
    m_post([shared, call] {
        {
            std::lock_guard lock(shared->mutex);
            if (call->state != Call::queued || shared->shuttingDown) return;
            call->state = Call::running;
        }
        call->handler();
        {
            std::lock_guard lock(shared->mutex);
            call->state = Call::done;
        }
        shared->changed.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] {
        return call->state == Call::done || (shared->shuttingDown && call->state == Call::queued);
    });
    if (call->state == Call::queued) call->state = Call::abandoned;
}
