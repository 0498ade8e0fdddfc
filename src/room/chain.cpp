#include "chain.h"

#include "scene/pickup.h"
#include "scene/scene_clip.h"
#include "state/my_var.h"

namespace room {

using engine::DisplayObject;
using scene::SceneClip;
using state::MyVar;

namespace {
void showSlot(SceneClip& s, const char* name, bool shown) {
    if (DisplayObject* slot = s.inventory().slot(name)) {
        slot->setVisible(shown);
    }
}

// The object lies glowing until it is taken, or is gone if it was.
void offer(engine::Clip& holder, const char* object) {
    if (DisplayObject* o = holder.child(object)) {
        o->setGlow(scene::pickupGlow());
    }
    scene::armPickup(holder, object);
}
} // namespace

SceneClip* ChainStep::scene() {
    return SceneClip::of(this);
}

void ChainStep::holdInput() {
    if (SceneClip* s = scene()) {
        s->DisabledFunc();
    }
}

void ChainStep::giveInputBack() {
    if (SceneClip* s = scene()) {
        s->EnabledFunc();
    }
}

CandleClip::CandleClip() {
    addFrameScript(1, [this] {
        stop();
        MyVar::candle_hit ? gotoAndStop("a3") : gotoAndPlay("a2");
    });
    addFrameScript(kSetDown, [this] { holdInput(); });
    addFrameScript(kSetDownRelease, [this] { giveInputBack(); });
    addFrameScript(kStanding, [this] { standing(); });
    addFrameScript(kLighting, [this] { holdInput(); });
    addFrameScript(kLightingRelease, [this] { giveInputBack(); });
    addFrameScript(kLit, [this] { lit(); });
}

void CandleClip::standing() {
    stop();
    MyVar::candle_hit = true;
    if (MyVar::matchbox_hit) {
        gotoAndStop("a5");
    }
}

void CandleClip::lit() {
    stop();
    MyVar::light_Taken = true;
    SceneClip* s = scene();
    if (!s) {
        return;
    }
    showSlot(*s, "Candle", false);
    s->invSpliceFun(s->inventory().slot("Candle"));
    showSlot(*s, "Light", true);
    s->andInvFunc(s->inventory().slot("Light"));
    s->showRecordedView();
}

KeyBoxClip::KeyBoxClip() {
    addFrameScript(1, [this] { firstShowing(); });
    addFrameScript(kLighting, [this] { holdInput(); });
    // With the key already in its lock the light run goes straight on into "con": input
    // given back in between would let the box be closed with nothing left to open it.
    addFrameScript(kLightingRelease, [this] {
        if (!MyVar::key_hit) {
            giveInputBack();
        }
    });
    addFrameScript(kLit, [this] { lit(); });
    addFrameScript(kOpening, [this] { holdInput(); });
    addFrameScript(kOpeningRelease, [this] { opened(); });
    addFrameScript(kOpen, [this] {
        stop();
        if (MyVar::cutter_hit) {
            gotoAndStop("a7");
        }
    });
    // Closing the box before the small key is out would leave nothing to open it again
    // with, so the cut holds input into the small key's pickup, whose end gives it back.
    addFrameScript(kCutting, [this] { holdInput(); });
    addFrameScript(kCut, [this] { cut(); });
}

void KeyBoxClip::firstShowing() {
    stop();
    if (MyVar::matchbox_hit && MyVar::key_hit && MyVar::mcandlereach) {
        gotoAndStop("a5");
    } else if (!MyVar::mcandlereach && MyVar::matchbox_hit) {
        gotoAndPlay("a2");
    } else if (MyVar::mcandlereach) {
        gotoAndStop("a3");
    }
}

void KeyBoxClip::lit() {
    stop();
    MyVar::mcandlereach = true;
    if (MyVar::matchbox_hit && MyVar::key_hit) {
        gotoAndPlay("con");
    }
}

void KeyBoxClip::opened() {
    giveInputBack();
    MyVar::mnkey = true;
    SceneClip* s = scene();
    if (!s) {
        return;
    }
    // The key stays in its lock. Put there in the dark, it was held again to keep a way
    // back into the box; the box may now close by itself at the small key's pickup, with
    // no close button to take it out of the bar, where it would leave an empty cell.
    showSlot(*s, "Key1", false);
    s->invSpliceFun(s->inventory().slot("Key1"));
    if (MyVar::beroreach) {
        showSlot(*s, "Light", false);
    } else {
        MyVar::mnkey1 = true;
        showSlot(*s, "Light2", true);
        s->andInvFunc(s->inventory().slot("Light2"));
    }
}

void KeyBoxClip::cut() {
    stop();
    offer(*this, "mkey");
}

KeyBoxLock::KeyBoxLock() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::key_hit) {
            gotoAndStop("end");
        }
    });
    addFrameScript(kTurning, [this] { holdInput(); });
    addFrameScript(kTurned, [this] { turned(); });
    addFrameScript(kEnd, [this] { stop(); });
}

// The box opens from whichever of light and key comes second; the "con" run then keeps
// input blocked from its own first frame on.
void KeyBoxLock::turned() {
    stop();
    auto* box = dynamic_cast<engine::Clip*>(parent());
    if (MyVar::mcandlereach && box) {
        box->gotoAndPlay("con");
    } else {
        giveInputBack();
    }
}

LightTarget::LightTarget() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::beroreach) {
            if (SceneClip* s = scene()) {
                s->showView("f23");
            }
        } else if (MyVar::light_hit) {
            gotoAndStop(kLit);
        }
    });
    addFrameScript(kLighting, [this] {
        ran_ = true;
        holdInput();
    });
    addFrameScript(kLit, [this] { lit(); });
}

// Input comes back only once the niche counts as lit, so leaving at the last moment never
// loses the light that was used.
void LightTarget::lit() {
    stop();
    MyVar::beroreach = true;
    SceneClip* s = scene();
    if (!s) {
        return;
    }
    if (MyVar::mkey_Taken && !MyVar::splicelight) {
        MyVar::splicelight = true;
        showSlot(*s, "Light", false);
        s->invSpliceFun(s->inventory().slot("Light"));
    } else if (!MyVar::splicelight) {
        showSlot(*s, "Light", true);
    }
    if (ran_) {
        ran_ = false;
        giveInputBack();
    }
    s->showView("f23");
}

SmallKeyTarget::SmallKeyTarget() {
    addFrameScript(1, [this] {
        stop();
        if (!MyVar::mkey_hit) {
            return;
        }
        gotoAndStop("a3");
        if (MyVar::mkeyfit_Taken) {
            if (SceneClip* s = scene()) {
                s->showView("f25");
            }
        }
    });
    addFrameScript(kOpening, [this] { holdInput(); });
    addFrameScript(kOpeningRelease, [this] { giveInputBack(); });
    addFrameScript(kOpen, [this] {
        stop();
        offer(*this, "mkeyfit");
    });
}

DrillClip::DrillClip() {
    addFrameScript(1, [this] {
        stop();
        if (MyVar::keyfit || MyVar::mkeyfit_hit) {
            gotoAndStop("a3");
        }
    });
    addFrameScript(kFitting, [this] {
        ran_ = true;
        holdInput();
    });
    addFrameScript(kFitted, [this] { fitted(); });
    addFrameScript(kFiling, [this] {
        holdInput();
        if (SceneClip* s = scene()) {
            s->playSound("tool");
        }
    });
    addFrameScript(kFilingRelease, [this] { giveInputBack(); });
    addFrameScript(kDone, [this] {
        stop();
        offer(*this, "finalkey");
    });
}

// As with the light target: input comes back once `keyfit` holds what was used.
void DrillClip::fitted() {
    stop();
    MyVar::keyfit = true;
    if (ran_) {
        ran_ = false;
        giveInputBack();
    }
    if (MyVar::feilen_hit) {
        gotoAndStop("a5");
    }
}

CabinetLock::CabinetLock() {
    auto toCabinet = [this] {
        if (SceneClip* s = scene()) {
            s->showView("f26");
        }
    };
    addFrameScript(1, [this, toCabinet] {
        stop();
        if (MyVar::finalkey_hit) {
            toCabinet();
        }
    });
    addFrameScript(kTurning, [this] { holdInput(); });
    addFrameScript(kTurningRelease, [this] { giveInputBack(); });
    addFrameScript(kTurned, [this, toCabinet] {
        stop();
        toCabinet();
    });
}

} // namespace room
