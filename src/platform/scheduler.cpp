#include "scheduler.h"

#include "display_object.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    int64_t intervalUs = 0;
    bool repeat = false;
    bool running = true;
    uint64_t dueSeq = 0;
    std::function<void()> fn;
    std::weak_ptr<const DisplayObject> owner;
    bool hasOwner = false;
};

struct Scheduler::Tween {
    std::weak_ptr<DisplayObject> target;
    std::weak_ptr<const DisplayObject> owner;
    bool hasOwner = false;
    int64_t startUs = 0;
    int64_t durUs = 0;
    TweenProps from, to;
    std::function<void()> done;
};

namespace {
bool gone(const std::weak_ptr<const DisplayObject>& w) {
    auto p = w.lock();
    return !p || p->destroyed();
}
bool anyProp(const TweenProps& p) {
    return p.x || p.y || p.scaleX || p.scaleY || p.alpha;
}
} // namespace

Scheduler::Scheduler(std::function<void()> onTick) : onTick_(std::move(onTick)) {
    schedule(tickTime(1), 0);
}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(int64_t at, uint64_t id) {
    queue_.push(Due{at, nextSeq_++, id});
}

bool Scheduler::ownerGone(const Timer& t) const {
    return t.hasOwner && gone(t.owner);
}

TimerHandle Scheduler::every(int ms, std::function<void()> fn, const DisplayObject* owner) {
    auto t = std::make_unique<Timer>();
    t->intervalUs = std::max(1, ms) * int64_t{1000};
    t->repeat = true;
    t->fn = std::move(fn);
    if (owner) {
        t->owner = owner->shared_from_this();
        t->hasOwner = true;
    }
    uint64_t id = nextId_++;
    t->dueSeq = nextSeq_;
    schedule(now_ + t->intervalUs, id);
    timers_[id] = std::move(t);
    return TimerHandle(this, id);
}

TimerHandle Scheduler::after(int ms, std::function<void()> fn, const DisplayObject* owner) {
    auto t = std::make_unique<Timer>();
    t->intervalUs = std::max(0, ms) * int64_t{1000};
    t->repeat = false;
    t->fn = std::move(fn);
    if (owner) {
        t->owner = owner->shared_from_this();
        t->hasOwner = true;
    }
    uint64_t id = nextId_++;
    t->dueSeq = nextSeq_;
    schedule(now_ + t->intervalUs, id);
    timers_[id] = std::move(t);
    return TimerHandle(this, id);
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
            if (!anyProp(old.to)) {
                it = tweens_.erase(it);
                continue;
            }
        }
        ++it;
    }
    auto t = std::make_unique<Tween>();
    t->target = target.shared_from_this();
    if (owner) {
        t->owner = owner->shared_from_this();
        t->hasOwner = true;
    }
    t->startUs = now_;
    t->durUs = std::max(0, ms) * int64_t{1000};
    t->to = props;
    t->from = TweenProps{target.x(), target.y(), target.scaleX(), target.scaleY(), target.alpha()};
    t->done = std::move(done);
    uint64_t id = nextId_++;
    schedule(now_ + t->durUs, id);
    tweens_[id] = std::move(t);
    return TweenHandle(this, id);
}

void Scheduler::applyTween(Tween& t, int64_t at) {
    auto target = t.target.lock();
    if (!target) {
        return;
    }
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

void Scheduler::updateTweens() {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Tween& t = *it->second;
        auto target = t.target.lock();
        if (!target || target->destroyed() || (t.hasOwner && gone(t.owner))) {
            it = tweens_.erase(it);
            continue;
        }
        applyTween(t, now_);
        ++it;
    }
}

void Scheduler::finishTween(uint64_t id) {
    auto it = tweens_.find(id);
    if (it == tweens_.end()) {
        return;
    }
    std::unique_ptr<Tween> t = std::move(it->second);
    tweens_.erase(it);
    auto target = t->target.lock();
    if (!target || target->destroyed() || (t->hasOwner && gone(t->owner))) {
        return;
    }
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
    if (ownerGone(t)) {
        timers_.erase(it);
        return;
    }
    if (!t.running) {
        return;
    }
    std::function<void()> fn = t.fn;
    if (t.repeat) {
        t.dueSeq = nextSeq_;
        schedule(now_ + t.intervalUs, id);
    } else {
        timers_.erase(it);
    }
    fn();
}

void Scheduler::advanceTo(int64_t untilUs) {
    while (!queue_.empty() && queue_.top().at <= untilUs) {
        Due d = queue_.top();
        queue_.pop();
        now_ = std::max(now_, d.at);
        if (d.id == 0) {
            ++ticks_;
            schedule(tickTime(ticks_ + 1), 0);
            updateTweens();
            if (onTick_) {
                onTick_();
            }
            continue;
        }
        if (auto it = timers_.find(d.id); it != timers_.end()) {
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
        if (t->running && !ownerGone(*t)) {
            ++n;
        }
    }
    for (auto& [id, t] : tweens_) {
        if (!(t->hasOwner && gone(t->owner)) && !t->target.expired()) {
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
    it->second->dueSeq = sched_->nextSeq_;
    sched_->schedule(sched_->now_ + it->second->intervalUs, id_);
}

bool TimerHandle::running() const {
    if (!sched_) {
        return false;
    }
    auto it = sched_->timers_.find(id_);
    return it != sched_->timers_.end() && it->second->running && !sched_->ownerGone(*it->second);
}

void TweenHandle::cancel() {
    if (sched_) {
        sched_->tweens_.erase(id_);
    }
}

bool TweenHandle::running() const {
    return sched_ && sched_->tweens_.count(id_) > 0;
}

} // namespace engine
