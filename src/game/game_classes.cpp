/*
 * Gathers the clip classes of the shell and of the scene into one table, built on first use, and
 * reads it in two ways. Registration hands the library each row's name and factory; the needs list
 * runs each row's needs function to learn which frames, labels and instances the library has to
 * hold. Registering runs none of those functions. The rating prompt adds its needs to the second
 * list only, so it has no factory here.
 */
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

// The needs lists name an instance by its path, and by the frame it stands on first.
std::string in(std::string_view parent, std::string_view child) {
    // Nests from the outside in: in(in("a", "b"), "c") gives "a.b.c", which is how the sound
    // panel's row reaches two levels down.
    return std::string(parent) + "." + std::string(child);
}
std::string on(std::string_view frame, std::string_view name) {
    return std::string(frame) + ":" + std::string(name);
}

std::vector<GameClass> shellClasses() {
    using F = GameShell::Frames;
    using S = GameShell::Names;
    using R = AppRoot::Names;
    using P = SoundPanel;
    return {
        {AppRoot::kClassName, factory<AppRoot>(),
         [] {
             return assets::ClassNeeds{
                 AppRoot::kClassName,
                 1,
                 {},
                 {R::kDesignSize, R::kMarker, R::kBelowMarker, R::kStrip, R::kShell}};
         }},
        {GameShell::kClassName, factory<GameShell>(),
         [] {
             // The last label stands on frame 20, the clip's last, so the frame count has to move
             // with it. A button that stands on two labelled frames, as kRate does, is listed once
             // for each.
             return assets::ClassNeeds{
                 GameShell::kClassName,
                 20,
                 {{F::kTitle, 2},
                  {F::kInstructions, 6},
                  {F::kBeforePlay, 10},
                  {F::kGame, 15},
                  {F::kEnd, 20}},
                 {S::kExitDialog, in(S::kExitDialog, S::kContinue), in(S::kExitDialog, S::kExit),
                  S::kSoundPanel, in(S::kSoundPanel, S::kSoundPanelClose), on(F::kTitle, S::kPlay),
                  on(F::kTitle, S::kRate), on(F::kTitle, S::kShowInstructions),
                  on(F::kInstructions, S::kBack), on(F::kBeforePlay, S::kSkip),
                  on(F::kGame, S::kScene), on(F::kEnd, S::kQuit), on(F::kEnd, S::kRate),
                  on(F::kEnd, S::kStoreLink), on(F::kEnd, S::kPlayAgain), on(F::kEnd, S::kResult)}};
         }},
        {SoundPanel::kClassName, factory<SoundPanel>(),
         [] {
             // The close button is spelt with the shell's constant, which GameShell's needs also
             // use one level up, so a rename reaches both lists.
             return assets::ClassNeeds{SoundPanel::kClassName,
                                       1,
                                       {},
                                       {in(in(P::kMusicTrack, P::kHandle), P::kPercent),
                                        in(in(P::kEffectsTrack, P::kHandle), P::kPercent),
                                        GameShell::Names::kSoundPanelClose}};
         }},
    };
}
} // namespace

const std::vector<GameClass>& gameClasses() {
    // Kept until the program ends, so pointers and references to its rows stay valid; classTable
    // holds such pointers.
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
        out.push_back(c.needs());
    }
    // Drawn by the rating prompt, which is not a clip of the game tree.
    using N = RatingPrompt::Names;
    out.push_back({RatingPrompt::kClassName,
                   1,
                   {},
                   {N::kTitle, N::kMessage, in(N::kRate, N::kLabel), in(N::kLater, N::kLabel),
                    in(N::kNever, N::kLabel)}});
    return out;
}

} // namespace game
