// 1980: a push-button payphone that counts its quarters, with a coin-return
// lever and flap. The keypad opens only with the handset lifted.
#include "gameplay/payphone.h"

namespace payphone {

// Gives the shared phone its 1980 values as one constant table, with no code of its own. The
// initializers must keep the order of the fields in Era, and a field left out keeps its default,
// so there is no crank or wheel here. The quarter starts at 1.3 * 768 = 998.4, beyond the right
// edge, and rests at 652.8. Phone holds only a reference to the table.
const Era phone4{
    .name = "phone4",
    .ring = "phone_1940_ring_sound",
    .lever = true,
    .moveLeverPivot = true,
    .leverAnchor = {0.2f, 0.5f},
    .leverX = 440,
    .zoneAt = {0.5f * W, 0.5f * H},
    .zoneSize = {200, 400},
    .zoneConsumesTaps = true,
    .coinFile = "assets/images/coin/quarter1.png",
    .coinStart = {1.3f * W, 0.25f * H},
    .coinRestX = 0.85f * W,
    .slot = {374, 230},
    .slotScale = 0.4f,
    .insertSound = "coin_insert_1960_sound",
    .payment = Payment::countAtSlot,
    .vanish = Vanish::squeeze,
    .dial = true,
    .dialAt = {409, 480},
    .dialOnlyOffHook = true,
    .backdrop = "assets/images/phone/1980_keypad.png",
    .keys = {{"1", {-160, -190}},
             {"2", {10, -190}},
             {"3", {180, -190}},
             {"4", {-160, -60}},
             {"5", {10, -60}},
             {"6", {180, -60}},
             {"7", {-160, 80}},
             {"8", {10, 80}},
             {"9", {180, 80}},
             {"star", {-160, 220}},
             {"0", {10, 220}},
             {"pound", {180, 220}}},
    .promptGroup = "phonesounds",
    .promptDelay = 7000,
    .hangUpCancelsHello = true,
};

}  // namespace payphone
