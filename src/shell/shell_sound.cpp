#include "game_shell.h"

#include "platform/stage.h"

namespace shell {

void GameShell::startMusic() {
    if (engine::AudioPort* a = audio()) {
        sc = a->play("bg", 0, kMusicLoops);
        applyMusicVolume();
    }
}

// Never two copies of the music at once: a copy still playing is stopped first.
void GameShell::restartMusic() {
    if (sc && sc->playing()) {
        sc->stop();
    }
    startMusic();
}

void GameShell::stopAllSound() {
    if (engine::AudioPort* a = audio()) {
        a->stopAll();
    }
}

void GameShell::pauseSoundStop() {
    stopAllSound();
}
void GameShell::pauseSoundPlay() {
    restartMusic();
}

void GameShell::applyMusicVolume() {
    if (sc) {
        sc->setVolume(soundVolume);
    }
}

void GameShell::applyEffectsVolume() {
    if (scm) {
        scm->setVolume(svol);
    }
}

void GameShell::playSound(const std::string& id) {
    if (engine::AudioPort* a = audio()) {
        scm = a->play(id, 0, 0);
        applyEffectsVolume();
    }
}

} // namespace shell
