// 1940: a black payphone with three coin slots and a rotary dial. A nickel
// pays at the tap; a hello answers 3 s after the wheel comes back.
#include "gameplay/payphone.h"

namespace payphone {

const Era phone2{
    .name = "phone2",
    .ring = "phone_1940_ring_sound",
    .zoneAt = {0.21f * W, 0.5f * H},
    .zoneSize = {200, 900},
    .coinFile = "assets/images/coin/nickle1.png",
    .coinStart = {1.3f * W, 0.25f * H},
    .coinRestX = 0.85f * W,
    .slot = {444, 104},
    .slotScale = 0.25f,
    .insertSound = "coin_insert_1920_sound",
    .payment = Payment::flagAtTap,
    .vanish = Vanish::fade,
    .dial = true,
    .dialAt = {408, 590},
    .backdrop = "assets/images/phone/1940_rotory1.png",
    .plate = "assets/images/phone/1940_rotory2.png",
    .wheel = "assets/images/phone/1940_rotory3.png",
    .stop = "assets/images/phone/1940_rotory4.png",
    .stopAt = {204, 120},
    // Anticlockwise from the upper right; the wheel turns clockwise to the stop.
    .holes = {{{150, -140}, 55},
              {{65, -190}, 85},
              {{-40, -190}, 115},
              {{-130, -140}, 145},
              {{-180, -55}, 175},
              {{-186, 45}, 205},
              {{-138, 135}, 235},
              {{-60, 195}, 265},
              {{40, 205}, 295},
              {{140, 165}, 320}},
};

}  // namespace payphone
