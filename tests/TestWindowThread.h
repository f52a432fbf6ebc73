#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// A plain "window thread" for tests: it runs posted work in order, like a message loop.
class TestWindowThread {
public:
    using Work = std::function<void()>;

    TestWindowThread() : m_thread([this] { Loop(); }) {}
    ~TestWindowThread() {
        Post({});
        m_thread.join();
    }
    TestWindowThread(const TestWindowThread&) = delete;
    TestWindowThread& operator=(const TestWindowThread&) = delete;

    // Queues work; empty work ends the loop.
    void Post(Work work) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(work));
        }
        m_wake.notify_one();
    }

    // Runs work on the window thread and waits for it, as a user command would run there.
    template <typename Function>
    auto Run(Function function) -> decltype(function()) {
        std::packaged_task<decltype(function())()> task(std::move(function));
        auto result = task.get_future();
        Post([&task] { task(); });
        return result.get();
    }

    std::thread::id Id() const { return m_thread.get_id(); }

private:
    void Loop() {
        while (true) {
            Work work;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty(); });
                work = std::move(m_queue.front());
                m_queue.pop_front();
            }
            if (!work) return;
            work();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Work> m_queue;
    std::thread m_thread;
};
