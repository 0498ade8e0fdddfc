#include "worker_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::sdl {

namespace {

// The web build is made without emscripten's pthreads: std::thread is there, but no thread
// can start.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

constexpr unsigned kMostThreads = 4;
#if defined(__linux__)
constexpr int kWorkerNiceness = 5;
#endif

} // namespace

unsigned WorkerPool::usableCpus() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return unsigned(std::max(1, CPU_COUNT(&set)));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerPool::sizeFor(unsigned usableCpus) {
    if (!kThreads) {
        return 0;
    }
    return std::clamp(usableCpus, 2u, kMostThreads + 1) - 1;
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(sizeFor(usableCpus()));
    return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void WorkerPool::post(std::function<void()> task, Order order) {
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty() || stopping_) {
            return;
        }
        if (order == Order::First) {
            queue_.push_front(std::move(task));
        } else {
            queue_.push_back(std::move(task));
        }
    }
    wake_.notify_one();
}

void WorkerPool::work() {
#if defined(__linux__)
    // Made ahead, art may wait; a frame may not: where the CPUs are all busy, the loop's
    // thread is served first. (On Linux a thread has a niceness of its own.)
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kWorkerNiceness);
#endif
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        task();
        task = nullptr; // what it holds goes before the lock is taken again
        lock.lock();
    }
}

struct WorkerPool::Batch {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::function<void()>> tasks;
    size_t next = 0;
    size_t running = 0;

    // Runs tasks not begun until none is left; false when there was none.
    bool runSome() {
        std::unique_lock lock(mutex);
        if (next == tasks.size()) {
            return false;
        }
        while (next < tasks.size()) {
            std::function<void()>& task = tasks[next++];
            ++running;
            lock.unlock();
            task();
            lock.lock();
            --running;
        }
        done.notify_all();
        return true;
    }
};

void WorkerPool::runAll(std::vector<std::function<void()>> tasks) {
    if (tasks.empty()) {
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->tasks = std::move(tasks);
    size_t helpers = std::min(size_t(size()), batch->tasks.size() - 1);
    for (size_t i = 0; i < helpers; ++i) {
        post([batch] { batch->runSome(); });
    }
    batch->runSome();
    std::unique_lock lock(batch->mutex);
    batch->done.wait(lock, [&] { return batch->running == 0; });
}

} // namespace engine::sdl
