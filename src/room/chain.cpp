#include "chain.h"

#include "services/scene_services.h"
#include "state/game_state.h"

namespace room {

using engine::DisplayObject;
using services::SceneServices;
using state::GameState;

namespace {
// The object waits to be taken, or is gone if it was; like every other object, it glows
// only as its pickup starts.
void offer(engine::Clip& holder, const char* object) {
    if (SceneServices* s = SceneServices::of(&holder)) {
        s->armPickup(holder, object);
    }
}
} // namespace

SceneServices* ChainStep::scene() {
    return SceneServices::of(this);
}

GameState* ChainStep::gameState() {
    return services::gameStateOf(this);
}

CandleClip::CandleClip() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        st->candleRunPlayed ? gotoAndStop("a3") : gotoAndPlay("a2");
    });
    addFrameScript(kSetDown, [this] { services::lockInput(this); });
    addFrameScript(kSetDownRelease, [this] { services::unlockInput(this); });
    addFrameScript(kStanding, [this] { standing(); });
    addFrameScript(kLighting, [this] { services::lockInput(this); });
    addFrameScript(kLit, [this] { lit(); });
}

void CandleClip::standing() {
    stop();
    GameState* st = gameState();
    if (!st) {
        return;
    }
    st->candleRunPlayed = true;
    if (st->matchboxUsed) {
        gotoAndStop("a5");
    }
}

void CandleClip::lit() {
    stop();
    services::unlockInput(this);
    GameState* st = gameState();
    if (!st) {
        return;
    }
    st->lightTaken = true;
    SceneServices* s = scene();
    if (!s) {
        return;
    }
    s->showSlot("Candle", false);
    s->removeFromBar("Candle");
    s->showSlot("Light", true);
    s->addToBar("Light");
    s->returnFromInspection();
}

KeyBoxClip::KeyBoxClip() {
    addFrameScript(1, [this] { firstShowing(); });
    addFrameScript(kLighting, [this] { services::lockInput(this); });
    // With the key already in its lock the light run goes straight on into "con": input
    // given back in between would let the box be closed with nothing left to open it.
    addFrameScript(kLightingRelease, [this] {
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (!st->keyInKeyBox) {
            services::unlockInput(this);
        }
    });
    addFrameScript(kLit, [this] { lit(); });
    addFrameScript(kOpening, [this] { services::lockInput(this); });
    addFrameScript(kOpeningRelease, [this] { opened(); });
    addFrameScript(kOpen, [this] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (st->cutterUsed) {
            gotoAndStop("a7");
        }
    });
    // Closing the box before the small key is out would leave nothing to open it again
    // with, so the cut holds input into the small key's pickup, whose end gives it back.
    addFrameScript(kCutting, [this] { services::lockInput(this); });
    addFrameScript(kCut, [this] { cut(); });
}

void KeyBoxClip::firstShowing() {
    stop();
    GameState* st = gameState();
    if (!st) {
        return;
    }
    if (st->matchboxUsed && st->keyInKeyBox && st->lightReachedKeyBox) {
        gotoAndStop("a5");
    } else if (!st->lightReachedKeyBox && st->matchboxUsed) {
        gotoAndPlay("a2");
    } else if (st->lightReachedKeyBox) {
        gotoAndStop("a3");
    }
}

void KeyBoxClip::lit() {
    stop();
    GameState* st = gameState();
    if (!st) {
        return;
    }
    st->lightReachedKeyBox = true;
    if (st->matchboxUsed && st->keyInKeyBox) {
        gotoAndPlay("con");
    }
}

void KeyBoxClip::opened() {
    GameState* st = gameState();
    if (!st) {
        return;
    }
    services::unlockInput(this);
    st->keyBoxUnlocked = true;
    SceneServices* s = scene();
    if (!s) {
        return;
    }
    // The key stays in its lock. Put there in the dark, it was held again to keep a way
    // back into the box; the box may now close by itself at the small key's pickup, with
    // no close button to take it out of the bar, where it would leave an empty cell.
    s->showSlot("Key1", false);
    s->removeFromBar("Key1");
    if (st->nicheLit) {
        s->showSlot("Light", false);
    } else {
        st->secondLightHandedOut = true;
        s->showSlot("Light2", true);
        s->addToBar("Light2");
    }
}

void KeyBoxClip::cut() {
    stop();
    offer(*this, "mkey");
}

KeyBoxLock::KeyBoxLock() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (st->keyInKeyBox) {
            gotoAndStop("end");
        }
    });
    addFrameScript(kTurning, [this] { services::lockInput(this); });
    addFrameScript(kTurned, [this] { turned(); });
    addFrameScript(kEnd, [this] { stop(); });
}

// The box opens from whichever of light and key comes second; the "con" run then keeps
// input blocked from its own first frame on.
void KeyBoxLock::turned() {
    stop();
    GameState* st = gameState();
    if (!st) {
        return;
    }
    auto* box = dynamic_cast<engine::Clip*>(parent());
    if (st->lightReachedKeyBox && box) {
        box->gotoAndPlay("con");
    } else {
        services::unlockInput(this);
    }
}

LightTarget::LightTarget() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (st->nicheLit) {
            if (SceneServices* s = scene()) {
                s->showView("f23");
            }
        } else if (st->lightUsed) {
            gotoAndStop(kLit);
        }
    });
    addFrameScript(kLighting, [this] {
        ran_ = true;
        services::lockInput(this);
    });
    addFrameScript(kLit, [this] { lit(); });
}

// Input comes back only once the niche counts as lit, so leaving at the last moment never
// loses the light that was used.
void LightTarget::lit() {
    stop();
    GameState* st = gameState();
    if (!st) {
        return;
    }
    st->nicheLit = true;
    SceneServices* s = scene();
    if (!s) {
        return;
    }
    if (st->smallKeyTaken && !st->lightRemovedForGood) {
        st->lightRemovedForGood = true;
        s->showSlot("Light", false);
        s->removeFromBar("Light");
    } else if (!st->lightRemovedForGood) {
        s->showSlot("Light", true);
    }
    if (ran_) {
        ran_ = false;
        services::unlockInput(this);
    }
    s->showView("f23");
}

SmallKeyTarget::SmallKeyTarget() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (!st->smallKeyUsed) {
            return;
        }
        gotoAndStop("a3");
        if (st->keyBlankTaken) {
            if (SceneServices* s = scene()) {
                s->showView("f25");
            }
        }
    });
    addFrameScript(kOpening, [this] { services::lockInput(this); });
    addFrameScript(kOpeningRelease, [this] { services::unlockInput(this); });
    addFrameScript(kOpen, [this] {
        stop();
        offer(*this, "mkeyfit");
    });
}

DrillClip::DrillClip() {
    addFrameScript(1, [this] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (st->keyBlankOnDrill || st->keyBlankUsed) {
            gotoAndStop("a3");
        }
    });
    addFrameScript(kFitting, [this] {
        ran_ = true;
        services::lockInput(this);
    });
    addFrameScript(kFitted, [this] { fitted(); });
    addFrameScript(kFiling, [this] {
        services::lockInput(this);
        if (SceneServices* s = scene()) {
            s->playEffect("tool");
        }
    });
    addFrameScript(kFilingRelease, [this] { services::unlockInput(this); });
    addFrameScript(kDone, [this] {
        stop();
        offer(*this, "finalkey");
    });
}

// As with the light target: input comes back once `keyfit` holds what was used.
void DrillClip::fitted() {
    stop();
    GameState* st = gameState();
    if (!st) {
        return;
    }
    st->keyBlankOnDrill = true;
    if (ran_) {
        ran_ = false;
        services::unlockInput(this);
    }
    if (st->fileUsed) {
        gotoAndStop("a5");
    }
}

CabinetLock::CabinetLock() {
    auto toCabinet = [this] {
        if (SceneServices* s = scene()) {
            s->showView("f26");
        }
    };
    addFrameScript(1, [this, toCabinet] {
        stop();
        GameState* st = gameState();
        if (!st) {
            return;
        }
        if (st->finalKeyUsed) {
            toCabinet();
        }
    });
    addFrameScript(kTurning, [this] { services::lockInput(this); });
    addFrameScript(kTurningRelease, [this] { services::unlockInput(this); });
    addFrameScript(kTurned, [this, toCabinet] {
        stop();
        toCabinet();
    });
}

} // namespace room
