#include "platform/SyncDelivery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <vector>

#include "TestWindowThread.h"

namespace {

TEST(SyncDeliveryTest, RunsDirectlyOnTheWindowThread) {
    std::vector<SyncDelivery::Work> posted;
    SyncDelivery delivery([&](SyncDelivery::Work work) { posted.push_back(std::move(work)); });
    int handled = 0;
    delivery.Deliver([&] { ++handled; });
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(posted.empty());
}

TEST(SyncDeliveryTest, AnotherThreadWaitsUntilTheWindowThreadHasHandledTheCall) {
    TestWindowThread window;
    SyncDelivery delivery([&](SyncDelivery::Work work) { window.Post(std::move(work)); },
                          window.Id());
    std::vector<std::thread::id> handledOn;
    std::thread sender([&] {
        for (int i = 0; i < 100; ++i)
            delivery.Deliver([&] { handledOn.push_back(std::this_thread::get_id()); });
        // The sender sees every effect at once: it waited for each.
        EXPECT_EQ(handledOn.size(), 100u);
    });
    sender.join();
    for (const auto& id : handledOn) EXPECT_EQ(id, window.Id());
}

TEST(SyncDeliveryTest, ShutdownReleasesWaitingSendersAndDropsTheirCalls) {
    // A window thread that is busy tearing down and runs nothing that is posted.
    std::vector<SyncDelivery::Work> stalled;
    std::mutex stalledMutex;
    std::latch posted(1);
    SyncDelivery delivery(
        [&](SyncDelivery::Work work) {
            std::lock_guard lock(stalledMutex);
            stalled.push_back(std::move(work));
            posted.count_down();
        },
        std::thread::id{});
    std::atomic<int> handled = 0;
    std::thread blocked([&] { delivery.Deliver([&] { ++handled; }); });
    posted.wait();
    delivery.BeginShutdown();
    blocked.join();

    std::thread late([&] { delivery.Deliver([&] { ++handled; }); });
    late.join();
    // Run what was queued, as a window thread would once it gets to it.
    for (auto& work : stalled) work();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(stalled.size(), 1u);
}

TEST(SyncDeliveryTest, TheSenderIsLetGoWhenTheHandlerThrowsOrTheWorkIsThrownAwayUnrun) {
    TestWindowThread window;
    // The second post stands for a window that is gone: Qt discards what was queued for it.
    bool windowGone = false;
    SyncDelivery delivery(
        [&](SyncDelivery::Work work) {
            if (!windowGone) window.Post(std::move(work));
        },
        window.Id());
    std::thread sender([&] {
        EXPECT_THROW(delivery.Deliver([] { throw std::runtime_error("handler failed"); }),
                     std::runtime_error);
        windowGone = true;
        bool ran = false;
        delivery.Deliver([&] { ran = true; });
        EXPECT_FALSE(ran);
    });
    sender.join();
    // The window thread lived through the handler's exception.
    EXPECT_EQ(window.Run([] { return 7; }), 7);
}

}  // namespace
