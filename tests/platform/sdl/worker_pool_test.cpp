/*
 * Checks how a WorkerPool chooses its size, orders its tasks and hands back results, and what it
 * does with no workers at all. Most cases use a pool of one worker, because tasks then run one
 * after another and the outcome does not hang on timing.
 */
#include "platform/sdl/worker_pool.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

using engine::sdl::WorkerPool;

namespace {

TEST(WorkerPool, IsSizedFromTheCpusTheProcessMayUseLeavingOneToTheLoop) {
    struct Case {
        unsigned cpus, threads;
    };
    // One CPU still gets a thread. Beyond that it is one fewer than the CPUs, up to 4, so 3 give 2
    // and 15 give 4, not 14.
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}, Case{15, 4}}) {
        EXPECT_EQ(WorkerPool::sizeFor(c.cpus), c.threads) << c.cpus << " CPUs";
    }
    // A thread limited to one CPU, as taskset limits a process, sees that one.
    std::thread limited([] {
        // Process id 0 means the calling thread, so the limit ends with this thread and the test
        // runner keeps its CPUs.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(WorkerPool::usableCpus(), 1u);
    });
    limited.join();
}

TEST(WorkerPool, ABatchRunFromInsideATaskEndsEvenWhenEveryWorkerIsBusy) {
    WorkerPool pool(1);
    std::atomic<int> ran{0};
    std::promise<void> finished;
    pool.post([&] {
        std::vector<std::function<void()>> bands(5, [&] { ++ran; });
        pool.runAll(std::move(bands)); // the only worker is this one: it runs them itself
        finished.set_value();
    });
    // A batch that waited for a free worker would never end here, so the wait has a limit.
    ASSERT_EQ(finished.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(ran, 5);
}

TEST(WorkerPool, WithoutWorkersABatchRunsOnTheCallerAndPostedTasksNever) {
    WorkerPool none(0);
    bool posted = false;
    none.post([&] { posted = true; });
    std::thread::id caller = std::this_thread::get_id();
    int onCaller = 0;
    // Adds 1 for each task that finds itself on the calling thread. A plain int will do, as
    // nothing else touches it.
    none.runAll({[&] { onCaller += std::this_thread::get_id() == caller; },
                 [&] { onCaller += std::this_thread::get_id() == caller; }});
    EXPECT_EQ(onCaller, 2);
    EXPECT_FALSE(posted);
}

} // namespace

namespace {

TEST(WorkerPool, ATaskPostedFirstRunsBeforeThoseWaiting) {
    WorkerPool pool(1);
    std::promise<void> release;
    // A shared future can be copied into the task, which a plain one cannot.
    std::shared_future<void> released = release.get_future().share();
    pool.post([released] { released.wait(); }); // the only worker is busy until released
    std::vector<char> order;
    std::mutex mutex;
    auto record = [&](char c) {
        return [&, c] {
            std::lock_guard lock(mutex);
            order.push_back(c);
        };
    };
    pool.post(record('a'));
    pool.post(record('b'));
    // Goes ahead of 'a' and 'b', though they were queued before it.
    std::future<void> urgent = pool.start(record('!'), WorkerPool::Order::First);
    std::future<void> last = pool.start(record('c'));
    release.set_value();
    // The single worker takes 'c' last, so once it has run, the others have too.
    last.wait();
    EXPECT_EQ(std::string(order.begin(), order.end()), "!abc");
}

TEST(WorkerPool, StartHandsOverTheResultOrTheExceptionAndRunsHereWithoutWorkers) {
    WorkerPool pool(1);
    EXPECT_EQ(pool.start([] { return 6 * 7; }).get(), 42);
    // The exception is kept in the future and thrown again by `get`, on this thread.
    std::future<int> failing = pool.start([]() -> int { throw std::runtime_error("no"); });
    EXPECT_THROW(failing.get(), std::runtime_error);

    WorkerPool none(0);
    std::thread::id caller = std::this_thread::get_id();
    std::future<std::thread::id> ran = none.start([] { return std::this_thread::get_id(); });
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "without workers the task has run by the time start returns";
    EXPECT_EQ(ran.get(), caller);
}

} // namespace
