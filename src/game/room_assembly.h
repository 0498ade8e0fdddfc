#pragma once

#include "room/room_data.h"
#include "rows/room_rows.h"

#include <memory>
#include <vector>

// The whole room put together from its parts: the drawn clips and placements of the room's
// own clips and of the puzzle locks, and the locks that stand on hinged fixtures.
namespace game {

const std::vector<rows::DrawnClip>& drawnClips();
const std::vector<rows::Placement>& placements();

// A hinged fixture that is also a puzzle lock: the lock's controls on the closed leaf (in
// the view's space) and the class that plays the fixture.
struct FixtureLock {
    int fixture;
    std::vector<rows::Item> (*controls)();
    std::shared_ptr<engine::Clip> (*make)(const room::HingedFixture&);
};
const std::vector<FixtureLock>& fixtureLocks();
const FixtureLock* fixtureLock(const room::HingedFixture& f);
// The controls on the fixture's closed leaf; none for a plain fixture.
std::vector<rows::Item> fixtureControls(const room::HingedFixture& f);

} // namespace game
