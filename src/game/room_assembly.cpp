/*
 * Joins the rows that the room and the puzzles keep for themselves into single tables, and finds
 * the lock that belongs to a hinged fixture by its number. The tables are function statics, filled
 * on the first call and const from then on, so callers may keep references to their rows, as the
 * scene's class table does.
 */
#include "room_assembly.h"

#include "puzzles/puzzle_rows.h"

namespace game {

const std::vector<rows::DrawnClip>& drawnClips() {
    static const std::vector<rows::DrawnClip> all = [] {
        std::vector<rows::DrawnClip> v;
        // The parts are listed by address, so making the list copies no table; their rows keep
        // this order in the result.
        for (const auto* part :
             {&room::switchAndDoorClips(), &room::chainClips(), &puzzles::colourDialClips(),
              &puzzles::numberWheelClips(), &puzzles::cardLockClips(), &room::containerClips(),
              &room::diamondPanelClips(), &puzzles::colourRingClips(), &puzzles::arrowDialClips(),
              &puzzles::slidingGridClips(), &puzzles::digitGridClips()}) {
            v.insert(v.end(), part->begin(), part->end());
        }
        return v;
    }();
    return all;
}

const std::vector<rows::Placement>& placements() {
    static const std::vector<rows::Placement> all = [] {
        std::vector<rows::Placement> v;
        for (const auto* part :
             {&room::switchDoorAndCardPlacements(), &room::chainPlacements(),
              &puzzles::numberWheelPlacements(), &puzzles::cardLockPlacements(),
              &room::containerPlacements(), &room::diamondPanelPlacements(),
              &puzzles::arrowDialPlacements(), &puzzles::slidingGridPlacements()}) {
            v.insert(v.end(), part->begin(), part->end());
        }
        return v;
    }();
    return all;
}

const std::vector<FixtureLock>& fixtureLocks() {
    // The first value is matched against HingedFixture::number; a fixture with no row here is a
    // plain one.
    static const std::vector<FixtureLock> rows{
        {2, puzzles::letterLockControls, puzzles::makeLetterLock},
        {8, puzzles::digitGridControls, puzzles::makeDigitGrid},
        {12, puzzles::colourDialControls, puzzles::makeColourDialLock},
    };
    return rows;
}

const FixtureLock* fixtureLock(const room::HingedFixture& f) {
    for (const FixtureLock& l : fixtureLocks()) {
        if (l.fixture == f.number) {
            return &l;
        }
    }
    return nullptr;
}

std::vector<rows::Item> fixtureControls(const room::HingedFixture& f) {
    // Fixture 8 gives the digit grid's controls; fixture 3 finds no row and gives an empty list.
    const FixtureLock* lock = fixtureLock(f);
    return lock ? lock->controls() : std::vector<rows::Item>{};
}

} // namespace game
