/*
 * Runs timers, delays, tweens and the timeline tick from one queue, on a clock that only advanceTo
 * moves. A queue entry holds just a time, a sequence number and an id; the timer or tween itself
 * lives in a map, so an entry whose id is no longer there does nothing. A timer also remembers
 * which entry is its current one, which lets it be stopped and started while an old entry is still
 * queued. Handles use a plain pointer to the scheduler, so it has to outlive any use of them.
 */
#include "scheduler.h"

#include "display_object.h"

#include <algorithm>

namespace engine {

namespace {
// Who a timer or tween belongs to; with none set, it is nobody's and never ends by itself.
struct Owner {
    std::weak_ptr<const DisplayObject> ref;
    // Tells having no owner apart from having lost one: `ref` locks to null in both cases.
    bool set = false;

    explicit Owner(const DisplayObject* o) {
        if (o) {
            // The owner must already be held by a shared_ptr, so an object cannot pass itself from
            // its own constructor.
            ref = o->shared_from_this();
            set = true;
        }
    }
    bool gone() const {
        if (!set) {
            return false;
        }
        auto p = ref.lock();
        // A destroyed object may still be in memory because someone holds it; it counts as gone
        // all the same.
        return !p || p->destroyed();
    }
};

bool anyProp(const TweenProps& p) {
    return p.x || p.y || p.scaleX || p.scaleY || p.alpha;
}
} // namespace

struct Scheduler::Timer {
    Owner owner;
    int64_t intervalUs = 0;
    bool repeat = false;
    bool running = true;
    // The sequence number of the one queue entry that may fire this timer.
    uint64_t dueSeq = 0;
    std::function<void()> fn;
};

struct Scheduler::Tween {
    Owner owner;
    std::weak_ptr<DisplayObject> target;
    int64_t startUs = 0;
    int64_t durUs = 0;
    // `from` holds all five values at the start. `to` holds only the named ones, and loses those
    // that a newer tween takes over.
    TweenProps from, to;
    std::function<void()> done;

    bool gone() const {
        auto t = target.lock();
        return !t || t->destroyed() || owner.gone();
    }
};

Scheduler::Scheduler(std::function<void()> onTick) : onTick_(std::move(onTick)) {
    // Id 0 stands for the tick; nextId_ starts at 1, so no timer or tween can have it.
    schedule(tickTime(1), 0);
}

// Defined here because the maps' unique_ptrs need the full Timer and Tween types to delete them.
Scheduler::~Scheduler() = default;

void Scheduler::schedule(int64_t at, uint64_t id) {
    queue_.push(Due{at, nextSeq_++, id});
}

TimerHandle Scheduler::addTimer(int64_t intervalUs, bool repeat, std::function<void()> fn,
                                const DisplayObject* owner) {
    auto t = std::make_unique<Timer>(Timer{Owner(owner)});
    t->intervalUs = intervalUs;
    t->repeat = repeat;
    t->fn = std::move(fn);
    uint64_t id = nextId_++;
    // Read before schedule, which gives this very number to the entry and then moves on.
    t->dueSeq = nextSeq_;
    schedule(now_ + t->intervalUs, id);
    timers_[id] = std::move(t);
    return {this, id};
}

TimerHandle Scheduler::every(int ms, std::function<void()> fn, const DisplayObject* owner) {
    // At least 1 ms: a repeat of 0 would come due again at the same instant, and the loop in
    // advanceTo would never end.
    return addTimer(std::max(1, ms) * int64_t{1000}, true, std::move(fn), owner);
}

TimerHandle Scheduler::after(int ms, std::function<void()> fn, const DisplayObject* owner) {
    return addTimer(std::max(0, ms) * int64_t{1000}, false, std::move(fn), owner);
}

TweenHandle Scheduler::tween(DisplayObject& target, TweenProps props, int ms,
                             std::function<void()> done, const DisplayObject* owner) {
    // The newest tween of a target owns the properties it names.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Tween& old = *it->second;
        if (old.target.lock().get() == &target) {
            if (props.x)
                old.to.x.reset();
            if (props.y)
                old.to.y.reset();
            if (props.scaleX)
                old.to.scaleX.reset();
            if (props.scaleY)
                old.to.scaleY.reset();
            if (props.alpha)
                old.to.alpha.reset();
            // An older tween with nothing left to move is dropped and its `done` never runs. One
            // that moved x and alpha, and loses x, goes on with alpha and still calls `done`.
            if (!anyProp(old.to)) {
                it = tweens_.erase(it);
                continue;
            }
        }
        ++it;
    }
    auto t = std::make_unique<Tween>(Tween{Owner(owner)});
    t->target = target.shared_from_this();
    t->startUs = now_;
    t->durUs = std::max(0, ms) * int64_t{1000};
    t->to = props;
    t->from = TweenProps{target.x(), target.y(), target.scaleX(), target.scaleY(), target.alpha()};
    t->done = std::move(done);
    uint64_t id = nextId_++;
    // Even a tween of 0 ms ends through the queue, so `done` never runs inside this call.
    schedule(now_ + t->durUs, id);
    tweens_[id] = std::move(t);
    return {this, id};
}

void Scheduler::applyTween(Tween& t, int64_t at) {
    auto target = t.target.lock();
    if (!target) {
        return;
    }
    // The share of the duration that has passed: 100 ms into a 500 ms tween it is 0.2, so x going
    // from 10 to 60 stands at 20. A duration of 0 counts as complete, which avoids dividing by
    // zero.
    double f = t.durUs <= 0
                   ? 1.0
                   : std::clamp(static_cast<double>(at - t.startUs) / static_cast<double>(t.durUs),
                                0.0, 1.0);
    auto lerp = [f](double a, double b) { return a + (b - a) * f; };
    if (t.to.x)
        target->setX(lerp(*t.from.x, *t.to.x));
    if (t.to.y)
        target->setY(lerp(*t.from.y, *t.to.y));
    if (t.to.scaleX)
        target->setScaleX(lerp(*t.from.scaleX, *t.to.scaleX));
    if (t.to.scaleY)
        target->setScaleY(lerp(*t.from.scaleY, *t.to.scaleY));
    if (t.to.alpha)
        target->setAlpha(lerp(*t.from.alpha, *t.to.alpha));
}

// Only moves values and drops tweens that are gone; reaching the end and calling `done` is left to
// finishTween.
void Scheduler::updateTweens() {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->second->gone()) {
            it = tweens_.erase(it);
            continue;
        }
        applyTween(*it->second, now_);
        ++it;
    }
}

void Scheduler::dropGoneOwners() {
    // Queued entries of what is dropped find nothing when they come due.
    std::erase_if(timers_, [](auto& kv) { return kv.second->owner.gone(); });
    std::erase_if(tweens_, [](auto& kv) { return kv.second->gone(); });
}

void Scheduler::finishTween(uint64_t id) {
    auto it = tweens_.find(id);
    if (it == tweens_.end()) {
        return;
    }
    // Taken out of the map before `done` runs, so a new tween started there does not meet this
    // one, and its handle already says it is not running.
    std::unique_ptr<Tween> t = std::move(it->second);
    tweens_.erase(it);
    if (t->gone()) {
        return;
    }
    // Both stay in memory while `done` runs, whatever it destroys.
    auto target = t->target.lock();
    auto owner = t->owner.ref.lock();
    // Uses the tween's own end time, so the fraction is 1 whatever the last tick left.
    applyTween(*t, t->startUs + t->durUs);
    if (t->done) {
        t->done();
    }
}

void Scheduler::runTimer(uint64_t id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) {
        return;
    }
    Timer& t = *it->second;
    if (t.owner.gone()) {
        timers_.erase(it);
        return;
    }
    if (!t.running) {
        return;
    }
    // The owner stays in memory while its callback runs, whatever the callback destroys.
    auto owner = t.owner.ref.lock();
    // A copy, because a one-shot is erased below and a callback may get a repeating timer erased
    // too; `t` must not be touched once `fn` runs.
    std::function<void()> fn = t.fn;
    if (t.repeat) {
        // Queued before the callback, so the callback can stop it. As now_ is the due time,
        // repeats do not drift: a 100 ms timer started at 0 runs at 100, 200 and 300 within one
        // jump to 350.
        t.dueSeq = nextSeq_;
        schedule(now_ + t.intervalUs, id);
    } else {
        timers_.erase(it);
    }
    fn();
}

void Scheduler::advanceTo(int64_t untilUs) {
    DeferredFree scope;
    // The queue is looked at afresh each round, so work that a callback schedules up to `untilUs`
    // still runs in this call.
    while (!queue_.empty() && queue_.top().at <= untilUs) {
        Due d = queue_.top();
        queue_.pop();
        now_ = std::max(now_, d.at);
        if (d.id == 0) {
            ++ticks_;
            // Worked out from the tick count and not from the last tick, so rounding does not add
            // up: 33333, 66666, then exactly 100000.
            schedule(tickTime(ticks_ + 1), 0);
            // Before onTick_, so that it sees tween values of this tick's time.
            updateTweens();
            if (onTick_) {
                onTick_();
            }
            continue;
        }
        if (auto it = timers_.find(d.id); it != timers_.end()) {
            // A timer stopped and started again can have two entries queued; only the newer one
            // matches.
            if (it->second->dueSeq == d.seq) {
                runTimer(d.id);
            }
            continue;
        }
        finishTween(d.id);
    }
    now_ = std::max(now_, untilUs);
    updateTweens();
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (auto& [id, t] : timers_) {
        if (t->running && !t->owner.gone()) {
            ++n;
        }
    }
    for (auto& [id, t] : tweens_) {
        if (!t->owner.gone() && !t->target.expired()) {
            ++n;
        }
    }
    return n;
}

void TimerHandle::stop() {
    if (!sched_) {
        return;
    }
    auto it = sched_->timers_.find(id_);
    if (it != sched_->timers_.end()) {
        // A repeating timer stays in the map so that start can find it; a stopped one-shot is
        // erased and cannot be started again.
        if (it->second->repeat) {
            it->second->running = false;
        } else {
            sched_->timers_.erase(it);
        }
    }
}

void TimerHandle::start() {
    if (!sched_) {
        return;
    }
    auto it = sched_->timers_.find(id_);
    if (it == sched_->timers_.end() || it->second->running) {
        return;
    }
    it->second->running = true;
    // Makes any entry from before the stop stale. Without it, that entry would still match and
    // fire at the old time.
    it->second->dueSeq = sched_->nextSeq_;
    sched_->schedule(sched_->now_ + it->second->intervalUs, id_);
}

bool Scheduler::isRunning(uint64_t id) const {
    if (auto it = timers_.find(id); it != timers_.end()) {
        return it->second->running && !it->second->owner.gone();
    }
    return tweens_.count(id) > 0;
}

bool ScheduleHandle::running() const {
    return sched_ && sched_->isRunning(id_);
}

void TweenHandle::cancel() {
    if (sched_) {
        // The target stays where the tween had brought it, and `done` is not called.
        sched_->tweens_.erase(id_);
    }
}

} // namespace engine
