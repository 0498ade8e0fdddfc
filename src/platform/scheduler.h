#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

namespace engine {

class DisplayObject;

struct TweenProps {
    std::optional<double> x, y, scaleX, scaleY, alpha;
};

class Scheduler;

// What the two handles share: the scheduler and the id of what they stand for.
class ScheduleHandle {
public:
    // A timer not stopped whose owner is alive, or a tween that has not ended.
    bool running() const;
    uint64_t id() const { return id_; }

protected:
    ScheduleHandle() = default;
    ScheduleHandle(Scheduler* s, uint64_t id) : sched_(s), id_(id) {}
    Scheduler* sched_ = nullptr;
    uint64_t id_ = 0;
};

// A repeating timer or a one-shot delay. Stopping it from its own callback is fine.
class TimerHandle : public ScheduleHandle {
public:
    TimerHandle() = default;
    void stop();
    void start(); // a stopped repeating timer starts again from now

private:
    friend class Scheduler;
    TimerHandle(Scheduler* s, uint64_t id) : ScheduleHandle(s, id) {}
};

class TweenHandle : public ScheduleHandle {
public:
    TweenHandle() = default;
    void cancel();

private:
    friend class Scheduler;
    TweenHandle(Scheduler* s, uint64_t id) : ScheduleHandle(s, id) {}
};

// Time in microseconds on one clock. Timers, delays, tween ends and timeline ticks are
// run strictly in order of their due time; at the same instant, in the order in which
// they were scheduled. Everything has an owner and is dropped silently once it is gone; while
// a callback runs, its owner (and a tween's target) is kept in memory.
class Scheduler {
public:
    static constexpr int kTicksPerSecond = 30;

    explicit Scheduler(std::function<void()> onTick);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    int64_t nowUs() const { return now_; }
    int64_t nowMs() const { return now_ / 1000; }
    uint64_t ticks() const { return ticks_; }

    TimerHandle every(int ms, std::function<void()> fn, const DisplayObject* owner);
    TimerHandle after(int ms, std::function<void()> fn, const DisplayObject* owner);
    // A new tween of a target takes over the properties it names from older ones.
    TweenHandle tween(DisplayObject& target, TweenProps props, int ms, std::function<void()> done,
                      const DisplayObject* owner);

    // Runs everything due up to `untilUs`, then sets the time to it.
    void advanceTo(int64_t untilUs);
    void advanceMs(int64_t ms) { advanceTo(now_ + ms * 1000); }
    // Moves running tweens to the current time (for drawing between ticks).
    void updateTweens();
    // Forgets at once every timer, delay and tween whose owner (or a tween's target) is
    // destroyed or freed, with what their callbacks hold: a stopped repeating timer would
    // otherwise wait for a start that can never come.
    void dropGoneOwners();
    size_t pendingCount() const;
    // When the next tick, timer, delay or tween end is due (a cancelled one may still
    // be counted: waking for it early does no harm).
    int64_t nextDueUs() const { return queue_.empty() ? now_ : queue_.top().at; }

private:
    friend class ScheduleHandle;
    friend class TimerHandle;
    friend class TweenHandle;
    struct Timer;
    struct Tween;
    struct Due {
        int64_t at;
        uint64_t seq;
        uint64_t id; // 0: a timeline tick
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
    };

    void schedule(int64_t at, uint64_t id);
    TimerHandle addTimer(int64_t intervalUs, bool repeat, std::function<void()> fn,
                         const DisplayObject* owner);
    bool isRunning(uint64_t id) const;
    void runTimer(uint64_t id);
    void finishTween(uint64_t id);
    void applyTween(Tween& t, int64_t at);
    int64_t tickTime(uint64_t n) const {
        return static_cast<int64_t>(n) * 1000000 / kTicksPerSecond;
    }

    std::function<void()> onTick_;
    int64_t now_ = 0;
    uint64_t ticks_ = 0;
    uint64_t nextSeq_ = 1;
    uint64_t nextId_ = 1;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue_;
    std::map<uint64_t, std::unique_ptr<Timer>> timers_;
    std::map<uint64_t, std::unique_ptr<Tween>> tweens_; // ordered by start
};

} // namespace engine
