// Prints the whole-game play, title to end screen, as a driver script, for the checks of
// tests/programs that run it through the real driver.
#include "support/whole_game_play.h"

#include <iostream>

int main() {
    std::cout << lockroom_test::escapeScript(lockroom_test::kChainOrders[0].chain());
    return 0;
}
