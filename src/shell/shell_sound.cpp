// The music and the effects of the whole app.
#include "game_shell.h"

#include "platform/stage.h"

#include <string>

namespace shell {

void GameShell::startMusic() {
    if (engine::AudioPort* a = audio()) {
        musicChannel_ = a->play("bg", 0, kMusicLoops);
        setMusicVolume(musicVolume_);
    }
}

// Never two copies of the music at once: a copy still playing is stopped first.
void GameShell::restartMusic() {
    if (musicChannel_ && musicChannel_->playing()) {
        musicChannel_->stop();
    }
    startMusic();
}

void GameShell::stopAllSound() {
    if (engine::AudioPort* a = audio()) {
        a->stopAll();
    }
}

void GameShell::setMusicVolume(double v) {
    musicVolume_ = v;
    if (musicChannel_) {
        musicChannel_->setVolume(v);
    }
}

void GameShell::setEffectsVolume(double v) {
    effectsVolume_ = v;
    if (effectsChannel_) {
        effectsChannel_->setVolume(v);
    }
}

void GameShell::playEffect(std::string_view id) {
    if (engine::AudioPort* a = audio()) {
        effectsChannel_ = a->play(std::string(id), 0, 0);
        setEffectsVolume(effectsVolume_);
    }
}

} // namespace shell
