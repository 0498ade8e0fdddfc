#include "game_classes.h"

#include "scene_classes.h"

#include "shell/app_root.h"
#include "shell/game_shell.h"
#include "shell/rating_prompt.h"
#include "shell/sound_panel.h"

namespace game {

using namespace shell;

namespace {
template <class T> engine::ClipLibrary::Factory factory() {
    return [] { return std::make_shared<T>(); };
}

std::vector<GameClass> shellClasses() {
    return {
        {AppRoot::kClassName,
         factory<AppRoot>(),
         {AppRoot::kClassName, 1, {}, {"game1", "ref", "game2", "aclip", "gameAll"}}},
        {GameShell::kClassName,
         factory<GameShell>(),
         {GameShell::kClassName,
          20,
          {{"start", 2}, {"ins", 6}, {"how", 10}, {"game", 15}, {"cong", 20}},
          {"exitBg", "exitBg.conBtn", "exitBg.exitBtn", "soundMc", "soundMc.cls", "start:playbtn",
           "start:wmc", "start:insbtn", "ins:backBut", "how:skipbtn", "game:games", "cong:QuitBtn",
           "cong:wmc", "cong:logoMc", "cong:plyAgain"}}},
        {SoundPanel::kClassName,
         factory<SoundPanel>(),
         {SoundPanel::kClassName,
          1,
          {},
          {"track_mc.slider_mc.txt", "sound_mc.slider_mc.txt", "cls"}}},
    };
}
} // namespace

const std::vector<GameClass>& gameClasses() {
    static const std::vector<GameClass> all = [] {
        std::vector<GameClass> v = shellClasses();
        for (GameClass& c : game::sceneClasses()) {
            v.push_back(std::move(c));
        }
        return v;
    }();
    return all;
}

void registerGameClasses(engine::ClipLibrary& library) {
    for (const GameClass& c : gameClasses()) {
        library.addBehaviour(c.name, c.make);
    }
}

std::vector<assets::ClassNeeds> gameNeeds() {
    std::vector<assets::ClassNeeds> out;
    for (const GameClass& c : gameClasses()) {
        out.push_back(c.needs);
    }
    // Drawn by the rating prompt, which is not a clip of the game tree.
    out.push_back({RatingPrompt::kClassName,
                   1,
                   {},
                   {"title", "message", "rateBtn.label", "laterBtn.label", "neverBtn.label"}});
    return out;
}

} // namespace game
