#pragma once

#include "room/room_data.h"
#include "rows/room_rows.h"

#include <memory>
#include <vector>

// The puzzle locks as rows: their clips, where they stand, and for the locks that are also
// hinged fixtures, the controls on the closed leaf and the class that plays the fixture.
namespace puzzles {

using rows::DrawnClip;
using rows::instance;
using rows::Item;
using rows::Keyframe;
using rows::Label;
using rows::Layer;
using rows::make;
using rows::picture;
using rows::Placement;
using rows::tapArea;
using rows::textField;

const std::vector<DrawnClip>& arrowDialClips();
const std::vector<Placement>& arrowDialPlacements();
const std::vector<DrawnClip>& slidingGridClips();
const std::vector<Placement>& slidingGridPlacements();
const std::vector<DrawnClip>& numberWheelClips();
const std::vector<Placement>& numberWheelPlacements();
const std::vector<DrawnClip>& cardLockClips();
const std::vector<Placement>& cardLockPlacements();
const std::vector<DrawnClip>& colourRingClips();
const std::vector<DrawnClip>& colourDialClips();
const std::vector<DrawnClip>& digitGridClips();

// The locks on the leaves of hinged fixtures: 2 the letter lock, 8 the digit grid, 12 the
// colour dials.
std::vector<Item> letterLockControls();
std::vector<Item> digitGridControls();
std::vector<Item> colourDialControls();
std::shared_ptr<engine::Clip> makeLetterLock(const room::HingedFixture& row);
std::shared_ptr<engine::Clip> makeDigitGrid(const room::HingedFixture& row);
std::shared_ptr<engine::Clip> makeColourDialLock(const room::HingedFixture& row);

} // namespace puzzles
