// lockroom-shots DIR: renders every screen of the app and every view of the room to PNG
// files in DIR, and one contact sheet of them all, headless.
#include "command_line.h"
#include "program_dir.h"
#include "shot_list.h"

#include "assets/asset_paths.h"
#include "game/start_up.h"
#include "platform/testing/harness.h"
#include "shell/game.h"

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
    engine::testkit::Harness h;
    shell::Game game(h.stage(), *library);
    h.advance(100);
    app::Shooter shooter(h, game, paths.art, dir);
    for (const app::ShotSet& set : app::shotSets()) {
        set.take(shooter);
    }
    int failures = shooter.failures();
    std::vector<Shot> shots;
    for (const app::Shooter::Taken& t : shooter.taken()) {
        shots.push_back({t.name, t.file});
    }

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
