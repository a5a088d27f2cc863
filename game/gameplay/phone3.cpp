// 1960: a chrome payphone with a rotary dial that turns anticlockwise, a dime
// slot and the pay telephone's recorded prompts.
#include "gameplay/payphone.h"

namespace payphone {

const Era phone3{
    .name = "phone3",
    .ring = "phone_1940_ring_sound",
    .zoneAt = {0.21f * W, 0.5f * H},
    .zoneSize = {200, 900},
    .coinFile = "assets/images/coin/dime1.png",
    .coinStart = {1.3f * W, 0.25f * H},
    .coinRestX = 0.85f * W,
    .slot = {420, 179},
    .slotScale = 0.4f,
    .insertSound = "coin_insert_1920_sound",
    .payment = Payment::flagAtTap,
    .vanish = Vanish::fade,
    .dial = true,
    .dialAt = {400, 380},
    .backdrop = "assets/images/phone/1960_rotory1.png",
    .plate = "assets/images/phone/1960_rotory2.png",
    .wheel = "assets/images/phone/1960_rotory3.png",
    .stop = "assets/images/phone/1960_rotory4.png",
    .stopAt = {-110, 190},
    // The stop lies between holes 8 and 9: hole 8 turns a little, 9 and 10 nearly all the way.
    .holes = {{{165, -115}, -200},
              {{95, -180}, -167},
              {{0, -190}, -143},
              {{-85, -170}, -119},
              {{-150, -110}, -88},
              {{-186, -30}, -62},
              {{-180, 55}, -33},
              {{-140, 130}, -12},
              {{-70, 185}, -340},
              {{15, 205}, -314}},
    .promptGroup = "phonesounds",
    .promptDelay = 9000,
};

}  // namespace payphone
