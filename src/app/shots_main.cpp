// lockroom-shots DIR: renders every screen of the app and every view of the room to PNG
// files in DIR, and one contact sheet of them all, headless.
#include "command_line.h"
#include "program_dir.h"

#include "assets/asset_paths.h"
#include "game/start_up.h"
#include "platform/sdl/screenshot.h"
#include "platform/testing/harness.h"
#include "puzzles/card_lock.h"
#include "room/room_data.h"
#include "scene/scene_clip.h"
#include "scene/views.h"
#include "shell/game.h"
#include "shell/game_shell.h"
#include "state/my_var.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shot {
    std::string name;
    fs::path file;
};

// Thumbnails in a grid, each named under its picture.
bool contactSheet(const std::vector<Shot>& shots, const fs::path& out) {
    constexpr int kCols = 6, kW = 264, kH = 158, kLabel = 20, kPad = 8;
    int rows = static_cast<int>((shots.size() + kCols - 1) / kCols);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kCols * (kW + kPad) + kPad,
                                                        rows * (kH + kLabel + kPad) + kPad, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        return false;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 30, 24));
    if (!TTF_WasInit()) {
        TTF_Init();
    }
    TTF_Font* font = TTF_OpenFont((engine::sdl::fontFolder() / "DejaVuSans.ttf").c_str(), 13);
    for (size_t i = 0; i < shots.size(); ++i) {
        int x = kPad + static_cast<int>(i % kCols) * (kW + kPad);
        int y = kPad + static_cast<int>(i / kCols) * (kH + kLabel + kPad);
        if (SDL_Surface* pic = IMG_Load(shots[i].file.string().c_str())) {
            SDL_Rect to{x, y, kW, kH};
            SDL_BlitScaled(pic, nullptr, sheet, &to);
            SDL_FreeSurface(pic);
        }
        if (font) {
            SDL_Color cream{255, 244, 220, 255};
            if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, shots[i].name.c_str(), cream)) {
                SDL_Rect to{x + 2, y + kH + 2, t->w, t->h};
                SDL_BlitSurface(t, nullptr, sheet, &to);
                SDL_FreeSurface(t);
            }
        }
    }
    if (font) {
        TTF_CloseFont(font);
    }
    bool ok = IMG_SavePNG(sheet, out.string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    return ok;
}

constexpr app::ProgramHelp kHelp{"lockroom-shots", R"(usage: lockroom-shots DIR

Renders every screen of the game and every view of the room, headless, to PNG files
in DIR (made if missing), with a contact sheet of them all, contact_sheet.png. Ends
with status 1 when a picture could not be written.

  -h, --help     show this help and exit
      --version  show the version and exit
)"};

int shootAll(const fs::path& dir) {
    // Headless: pictures are drawn offscreen and nothing is heard.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    fs::create_directories(dir);
    assets::AssetPaths paths = app::useOwnData();
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "lockroom-shots", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }
    fs::path art = paths.art;

    engine::testkit::Harness h;
    shell::Game game(h.stage(), *library);
    h.advance(100);
    auto* sh = h.findAs<shell::GameShell>("gameAll");
    std::vector<Shot> shots;
    int failures = 0;
    auto shoot = [&](const std::string& name) {
        h.advance(600);
        fs::path file = dir / (name + ".png");
        auto r = engine::sdl::renderStageToPng(h.stage(), art, file);
        if (!r.ok) {
            std::cerr << "lockroom-shots: " << name << ": " << r.error << "\n";
            ++failures;
            return;
        }
        shots.push_back({name, file});
    };
    auto screen = [&](const char* label) {
        sh->gotoAndStop(label);
        shoot(std::string("screen_") + label);
    };

    screen("start");
    screen("ins");
    screen("how");
    sh->gotoAndStop("game");
    h.advance(100);
    auto* scene = h.findAs<scene::SceneClip>("gameAll.games");
    for (const scene::ViewInfo& v : scene::views()) {
        scene->gotoAndStop(v.label);
        shoot("view_" + std::string(v.label));
    }
    // The locks in play: the dials turned, the paper on the tiles with the path begun, the
    // board six presses on the way to its lock.
    scene->gotoAndStop("f31");
    for (auto [dial, rest] : {std::pair{"d2", "b3"}, {"d3", "b6"}, {"d4", "b7"}}) {
        h.findAs<engine::Clip>(std::string("gameAll.games.lockBox.lock.") + dial)
            ->gotoAndStop(rest);
    }
    shoot("lock_f31_turned");
    state::MyVar::gg = true;
    scene->gotoAndStop("f3");
    scene->gotoAndStop("f35");
    shoot("lock_f35_paper_slides_in");
    h.advance(2000);
    for (const char* tile : {"d1", "d2", "d3", "d4", "d5"}) {
        h.tap(std::string("gameAll.games.door.") + tile);
    }
    shoot("lock_f35_path_begun");
    scene->gotoAndStop("f44");
    for (const char* b : {"b2", "b3", "b2", "b2", "b2", "b3"}) {
        h.tap(std::string("gameAll.games.board.") + b);
        h.advance(700);
    }
    shoot("lock_f44_six_presses_on");
    state::MyVar::resetch();
    scene->gotoAndStop("main");
    // The fixtures open, in their close-ups and on their walls; then closed again; then
    // the sockets with their items placed.
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        *f.condition = true;
    }
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        scene->gotoAndStop(f.view);
        shoot("open_" + std::string(f.view));
    }
    for (const char* wall : {"main", "f1", "f2", "f3"}) {
        scene->gotoAndStop(wall);
        shoot("open_" + std::string(wall));
    }
    for (const room::HingedFixture& f : room::hingedFixtures()) {
        *f.closed = true;
    }
    for (const char* wall : {"main", "f1", "f2", "f3"}) {
        scene->gotoAndStop(wall);
        shoot("closed_again_" + std::string(wall));
    }
    state::MyVar::resetch();
    for (const room::Socket& k : room::sockets()) {
        *k.flag = true;
    }
    for (const char* view : {"f36", "f46", "f48", "f2", "f1"}) {
        scene->gotoAndStop(view);
        shoot("placed_" + std::string(view));
    }
    // The chain's steps once done: the lit candle's box, open and cut, the drill with the
    // final key, the lit niche with its hatch open, and its lock.
    state::MyVar::resetch();
    for (bool* done :
         {&state::MyVar::matchbox_hit, &state::MyVar::key_hit, &state::MyVar::mcandlereach,
          &state::MyVar::cutter_hit, &state::MyVar::keyfit, &state::MyVar::feilen_hit,
          &state::MyVar::beroreach, &state::MyVar::mkey_hit}) {
        *done = true;
    }
    for (const char* view : {"f21", "f24", "f23"}) {
        scene->gotoAndStop(view);
        shoot("chain_" + std::string(view));
    }
    state::MyVar::mkeyfit_Taken = true;
    scene->gotoAndStop("f25");
    shoot("chain_f25");
    // The colour dials turned to the clue's colours; the number box and the card lock
    // opened, the card lock's dial turned to 4 with its light.
    state::MyVar::resetch();
    scene->gotoAndStop("f43");
    for (auto [dial, label] : {std::pair{"d1", "a4"}, {"d2", "a2"}, {"d3", "a3"}}) {
        h.findAs<engine::Clip>(std::string("gameAll.games.door.") + dial)->gotoAndStop(label);
    }
    shoot("turned_f43");
    state::MyVar::finaldoor = true;
    state::MyVar::mainkey_hit = true;
    scene->gotoAndStop("f47");
    shoot("solved_f47");
    scene->gotoAndStop("f49");
    shoot("solved_f49");
    auto* cardLock = h.findAs<puzzles::CardLock>("gameAll.games.door");
    state::MyVar::correctNum = 1;
    cardLock->cframe = 4;
    cardLock->gotoAndStop("f4");
    shoot("turned_f49");

    // The containers open, the letter lock half spelt, the diamond panel open on the ring
    // with a pair lit, the ring solved and the key shown, and the wall that mirrors them.
    state::MyVar::resetch();
    for (bool* open :
         {&state::MyVar::matchboxknow, &state::MyVar::diomandknow, &state::MyVar::knife_hit,
          &state::MyVar::boxopen, &state::MyVar::pinkballreach, &state::MyVar::pink,
          &state::MyVar::jewel, &state::MyVar::gg}) {
        *open = true;
    }
    for (const char* view : {"f5", "f7", "f9", "f16", "f17", "f28", "f34", "f39", "f50", "f1"}) {
        scene->gotoAndStop(view);
        shoot("opened_" + std::string(view));
    }
    state::MyVar::resetch();
    scene->gotoAndStop("f12");
    for (const char* letter : {"N", "E", "C", "K"}) {
        h.type(letter);
    }
    shoot("letters_f12");
    for (bool* set : {&state::MyVar::diomand1_hit, &state::MyVar::diomand2_hit,
                      &state::MyVar::diomand3_hit, &state::MyVar::diomand_hit}) {
        *set = true;
    }
    scene->gotoAndStop("f13");
    h.tap("gameAll.games.door.holder.ring.m1");
    h.advance(600);
    h.tap("gameAll.games.door.holder.ring.m2");
    shoot("ring_f13");
    state::MyVar::dio_p = true;
    state::MyVar::ppp = true;
    for (const char* view : {"f1", "f13"}) {
        scene->gotoAndStop(view);
        shoot("key_" + std::string(view));
    }
    state::MyVar::resetch();
    scene->gotoAndStop("main");
    for (const char* item : {"Bowl", "Key1", "Diomand1", "Candle", "Arrowbox", "Card15"}) {
        engine::DisplayObject* slot = scene->inventory().slot(item);
        slot->setVisible(true);
        scene->andInvFunc(slot);
    }
    shoot("bar_with_items");
    scene->helpFunc();
    shoot("panel_help");
    scene->instFunc();
    shoot("panel_instructions");
    h.find("gameAll.games.instMc")->setY(-470);
    scene->mgamesfun();
    shoot("panel_more_games");
    scene->catcloseFunc();
    sh->muteFun();
    shoot("panel_sound");
    sh->soundClsFun();
    scene->helpClsFunc();
    h.key(engine::Key::Back);
    shoot("dialog_exit");
    sh->cfun();
    screen("cong");

    if (!contactSheet(shots, dir / "contact_sheet.png")) {
        std::cerr << "lockroom-shots: could not write the contact sheet\n";
        ++failures;
    }
    std::cout << "lockroom-shots: " << shots.size() << " pictures and a contact sheet in "
              << dir.string() << "\n";
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    app::Arguments args = app::readArguments(kHelp, argc, argv);
    if (args.endWith) {
        return *args.endWith;
    }
    if (args.names.size() != 1) {
        return app::refuseCommandLine(kHelp.name, args.names.empty() ? "a folder DIR is needed"
                                                                     : "one folder DIR only");
    }
    return app::sayingFileErrors(kHelp.name, [&] { return shootAll(args.names.front()); });
}
