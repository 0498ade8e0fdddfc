// lockroom-shots DIR: renders every screen of the app and every view of the room to PNG
// files in DIR, and one contact sheet of them all, headless; then the pairs, each thing
// that is drawn twice beside its other picture, on a sheet of their own.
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

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The name labels the picture on the contact sheet and is also the key by which pairsSheet finds a
// crop's file, so it must match the shot named in the Crop exactly.
struct Shot {
    std::string name;
    fs::path file;
};

// Thumbnails in a grid, each named under its picture.
bool contactSheet(const std::vector<Shot>& shots, const fs::path& out) {
    constexpr int kCols = 6, kW = 264, kH = 158, kLabel = 20, kPad = 8;
    // Rounds up so that a part-filled last row still gets its space: 7 shots give (7 + 5) / 6 = 2
    // rows.
    int rows = static_cast<int>((shots.size() + kCols - 1) / kCols);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kCols * (kW + kPad) + kPad,
                                                        rows * (kH + kLabel + kPad) + kPad, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        return false;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 30, 24));
    // Either sheet may be the first to draw text, so each starts SDL_ttf only when it is not yet
    // running.
    if (!TTF_WasInit()) {
        TTF_Init();
    }
    // The font folder is set by app::useOwnData, which shootAll calls before any sheet is made.
    // Without the font the sheet is still drawn and saved, only without names.
    TTF_Font* font = TTF_OpenFont((engine::sdl::fontFolder() / "DejaVuSans.ttf").c_str(), 13);
    for (size_t i = 0; i < shots.size(); ++i) {
        // Shots fill the grid row by row. Shot 7 falls in column 1 of row 1, so x = 8 + 272 = 280
        // and y = 8 + 186 = 194.
        int x = kPad + static_cast<int>(i % kCols) * (kW + kPad);
        int y = kPad + static_cast<int>(i / kCols) * (kH + kLabel + kPad);
        // A picture that does not load leaves its cell in the background colour, with its name
        // still under it, and does not make the sheet fail.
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

// The pictures of the shots, each loaded once.
class Pictures {
public:
    // The surface stays owned by the map, so callers must not free it, and it lasts as long as
    // this object. A file that fails to load is kept as null and is not tried again.
    SDL_Surface* of(const fs::path& file) {
        auto [it, fresh] = loaded_.try_emplace(file.string(), nullptr, SDL_FreeSurface);
        if (fresh) {
            it->second.reset(IMG_Load(file.string().c_str()));
        }
        return it->second.get();
    }

private:
    std::map<std::string, std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> loaded_;
};

// A crop of a shot drawn as large as fits the box, its proportions kept, smoothly scaled.
void drawCrop(SDL_Renderer* r, SDL_Surface* pic, const engine::Rect& area, SDL_Rect box) {
    if (!pic) {
        return;
    }
    // Areas are given in the design's space, 800 wide, while the picture may be larger. In a shot
    // 1600 wide k is 2, so an area starting at x = 100 is read from pixel 200. The one factor
    // serves both axes.
    double k = pic->w / 800.0;
    SDL_Rect from{int(std::lround(area.x * k)), int(std::lround(area.y * k)),
                  int(std::lround(area.w * k)), int(std::lround(area.h * k))};
    // The smaller ratio makes both sides fit. The whole view, 800 x 400, is 1600 x 800 pixels at k
    // = 2; in a 250 x 170 box the ratios are 0.156 and 0.2125, so it is drawn 250 x 125 and
    // centred with 22 pixels above it. Small crops are enlarged by the same rule.
    double fit = std::min(double(box.w) / from.w, double(box.h) / from.h);
    int w = int(from.w * fit), h = int(from.h * fit);
    SDL_Rect to{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic)) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_RenderCopy(r, t, &from, &to);
        SDL_DestroyTexture(t);
    }
}

// Each pair in a cell of its own, the two pictures side by side, named above them.
bool pairsSheet(const std::vector<app::Pair>& pairs, const std::vector<Shot>& shots,
                const fs::path& out) {
    constexpr int kCols = 3, kBoxW = 250, kBoxH = 170, kLabel = 20, kPad = 10, kGap = 6;
    constexpr int kCellW = 2 * kBoxW + kGap, kCellH = kLabel + kBoxH;
    // Holds only shots that were written, since a Shooter does not list a failed one among those
    // taken.
    std::map<std::string, fs::path> files;
    for (const Shot& s : shots) {
        files[s.name] = s.file;
    }
    int rows = static_cast<int>((pairs.size() + kCols - 1) / kCols);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kCols * (kCellW + kPad) + kPad,
                                       rows * (kCellH + kPad) + kPad, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        return false;
    }
    // This renderer draws straight into the sheet's pixels, so the sheet must outlive it: it is
    // destroyed first at the end, and on failure here only the sheet needs freeing.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sheet);
    if (!r) {
        SDL_FreeSurface(sheet);
        return false;
    }
    SDL_SetRenderDrawColor(r, 40, 30, 24, 255);
    SDL_RenderClear(r);
    if (!TTF_WasInit()) {
        TTF_Init();
    }
    TTF_Font* font = TTF_OpenFont((engine::sdl::fontFolder() / "DejaVuSans.ttf").c_str(), 13);
    Pictures pictures;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const app::Pair& p = pairs[i];
        int x = kPad + static_cast<int>(i % kCols) * (kCellW + kPad);
        int y = kPad + static_cast<int>(i / kCols) * (kCellH + kPad);
        SDL_SetRenderDrawColor(r, 24, 18, 14, 255);
        SDL_Rect first{x, y + kLabel, kBoxW, kBoxH},
            second{x + kBoxW + kGap, y + kLabel, kBoxW, kBoxH};
        SDL_RenderFillRect(r, &first);
        SDL_RenderFillRect(r, &second);
        // A shot missing from the map gives an empty path, which loads as null; drawCrop then
        // returns at once and the box keeps its dark fill.
        drawCrop(r, pictures.of(files[p.first.shot]), p.first.area, first);
        drawCrop(r, pictures.of(files[p.second.shot]), p.second.area, second);
        if (font) {
            SDL_Color cream{255, 244, 220, 255};
            if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, p.label.c_str(), cream)) {
                if (SDL_Texture* tt = SDL_CreateTextureFromSurface(r, t)) {
                    // A label wider than its cell is cut, not squeezed, because source and target
                    // share the same width: one of 600 pixels shows its first 506.
                    SDL_Rect to{x + 2, y + 2, std::min(t->w, kCellW), t->h};
                    SDL_Rect from{0, 0, to.w, t->h};
                    SDL_RenderCopy(r, tt, &from, &to);
                    SDL_DestroyTexture(tt);
                }
                SDL_FreeSurface(t);
            }
        }
    }
    // SDL may queue render commands, so they are flushed into the sheet here, before it is saved
    // below.
    SDL_RenderPresent(r);
    if (font) {
        TTF_CloseFont(font);
    }
    SDL_DestroyRenderer(r);
    bool ok = IMG_SavePNG(sheet, out.string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    return ok;
}

// The name also heads main's messages about a bad command line. The text promises file names,
// folders and the exit status that shootAll produces, so the two must change together.
constexpr app::ProgramHelp kHelp{"lockroom-shots", R"(usage: lockroom-shots DIR

Renders every screen of the game and every view of the room, headless, to PNG files
in DIR (made if missing), with a contact sheet of them all, contact_sheet.png. Then
the pairs, drawn at twice the size in DIR/pairs: each object of the walls beside its
close-up, each fixture's twin beside the fixture, each item of the bar beside the
object it was picked up as and the view it opens, fresh and as they change, side by
side on pairs_sheet.png. Ends with status 1 when a picture could not be written.

  -h, --help     show this help and exit
      --version  show the version and exit
)"};

// Runs two passes over one loaded library: the shot sets with their contact sheet, then the pairs
// with theirs. A failed picture or sheet is counted and the work goes on, so one run reports every
// failure.
int shootAll(const fs::path& dir) {
    // Headless: pictures are drawn offscreen and nothing is heard.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL reads the driver hints when video and audio start, so both are set before anything below
    // can start them.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    fs::create_directories(dir);
    assets::AssetPaths paths = app::useOwnData();
    // Declared before both games, so it is destroyed after them. When it is empty nothing has been
    // drawn yet, and the run ends with the refusal status instead of 1.
    std::optional<engine::ClipLibrary> library = game::startUp(paths, "lockroom-shots", std::cerr);
    if (!library) {
        return game::kRefusedStatus;
    }
    engine::testkit::Harness h;
    shell::Game game(h.stage(), *library);
    h.advance(100);
    app::Shooter shooter(h, game, paths.art, dir);
    // One Shooter serves all the sets in order, because a set may begin from the state the
    // previous one left.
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

    // The pairs on a stage twice the design's size: the walls' small pictures as a phone
    // shows them.
    engine::testkit::Harness big(1600, 960);
    shell::Game pairGame(big.stage(), *library);
    big.advance(100);
    fs::create_directories(dir / "pairs");
    // A second Shooter keeps its own list of pictures and its own failure count, so the pair shots
    // stay off the contact sheet and their failures are added separately.
    app::Shooter pairShooter(big, pairGame, paths.art, dir / "pairs");
    app::takePairs(pairShooter);
    failures += pairShooter.failures();
    std::vector<Shot> pairShots;
    for (const app::Shooter::Taken& t : pairShooter.taken()) {
        pairShots.push_back({t.name, t.file});
    }
    if (!pairsSheet(pairShooter.pairs(), pairShots, dir / "pairs_sheet.png")) {
        std::cerr << "lockroom-shots: could not write the pairs sheet\n";
        ++failures;
    }
    std::cout << "lockroom-shots: " << shots.size() << " pictures and a contact sheet, "
              << pairShooter.pairs().size() << " pairs and their sheet in " << dir.string() << "\n";
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    app::Arguments args = app::readArguments(kHelp, argc, argv);
    // When reading the arguments already settles the outcome, the program ends with that status
    // before DIR is checked.
    if (args.endWith) {
        return *args.endWith;
    }
    if (args.names.size() != 1) {
        return app::refuseCommandLine(kHelp.name, args.names.empty() ? "a folder DIR is needed"
                                                                     : "one folder DIR only");
    }
    // Creating the folders can throw a filesystem error, so the whole run happens inside this
    // wrapper.
    return app::sayingFileErrors(kHelp.name, [&] { return shootAll(args.names.front()); });
}
