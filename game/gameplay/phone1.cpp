// 1920: a wooden wall phone with an earpiece on a cord and a crank. Pennies
// go in for the fun of it; the crank rings through to a hello.
#include "gameplay/payphone.h"

namespace payphone {

const Era phone1{
    .name = "phone1",
    .ring = "phone_1920_ring_sound",
    .wire = true,
    .zoneAt = {0.425f * W, 0.5f * H},
    .zoneSize = {530, 900},
    .coinFile = "assets/images/coin/penny1.png",
    .coinStart = {-0.3f * W, 0.65f * H},
    .coinRestX = 0.125f * W,
    .slot = {396, 670},
    .slotScale = 0.65f,
    .insertSound = "coin_insert_1920_sound",
    .vanish = Vanish::drop,
    .dropY = 750,
    .dropScale = 0.15f,
    .crank = true,
    .crankAnchor = {0.2261904761904762f, 0.08284023668639054f},
    .crankPivot = {600, 457},
};

}  // namespace payphone
