#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

// A fixed set of threads that run tasks in the order they were posted. The process has one
// (shared()), sized from the CPUs it may use, so that pictures made ahead and the bands of a
// big one share those CPUs instead of each starting threads of their own.
class WorkerPool {
public:
    // The threads the pool would have if made now: one CPU is left to the loop, and past four
    // more threads only share the memory bus. At least one, where threads can start at all.
    static unsigned sizeFor(unsigned usableCpus);
    // The CPUs this process may run on (its affinity, as taskset or a container sets it),
    // which is not the machine's count.
    static unsigned usableCpus();
    // The process's pool, started on first use. Without threads (the web build) it has none.
    static WorkerPool& shared();

    explicit WorkerPool(unsigned threads);
    // Tasks not begun are dropped; those running are waited for.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned size() const { return unsigned(threads_.size()); }
    // First: before the tasks waiting, for what someone waits for now (a picture asked for
    // by the player) rather than what is made ahead.
    enum class Order { Last, First };
    // Runs the task on a worker; with no workers, never.
    void post(std::function<void()> task, Order order = Order::Last);
    // Runs the task on a worker and hands over its result, or its exception; with no workers,
    // here and now.
    template <class Task>
    auto start(Task task, Order order = Order::Last) -> std::future<decltype(task())> {
        using Result = decltype(task());
        auto job = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = job->get_future();
        if (size() == 0) {
            (*job)();
        } else {
            post([job] { (*job)(); }, order);
        }
        return result;
    }
    // Runs every task and returns once all have ended. The caller runs those no worker has
    // begun yet, so a task of the pool may run a batch of its own without waiting on itself,
    // and with no workers all of them run here.
    void runAll(std::vector<std::function<void()>> tasks);

private:
    struct Batch;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine::sdl
