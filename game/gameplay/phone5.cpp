// 2000: a card payphone with a reader and a small display. The card pays once
// it is in; the lever and flap move and sound but never return anything.
#include "gameplay/payphone.h"

namespace payphone {

const Era phone5{
    .name = "phone5",
    .ring = "phone_1940_ring_sound",
    .lever = true,
    .zoneAt = {0.27f * W, 0.5f * H},
    .zoneSize = {200, 400},
    .zoneConsumesTaps = true,
    .coinFile = "assets/images/ATM/card0.png",
    .coinSize = {171, 158},
    .coinStart = {1.3f * W, 0.25f * H},
    .coinRestX = 0.85f * W,
    .slot = {476, 730},
    .slotScale = 1,
    .insertSound = "card_sound",
    .payment = Payment::flagWhenCardIn,
    .vanish = Vanish::card,
    .cardSteps = {{474, 792}, {474, 797}, {474, 797}, {474, 800}},
    .dial = true,
    .dialAt = {470, 580},
    .dialOnlyOffHook = true,
    .backdrop = "assets/images/phone/2000_keypad.png",
    .keys = {{"1", {-160, -200}},
             {"2", {10, -200}},
             {"3", {170, -200}},
             {"4", {-160, -90}},
             {"5", {10, -90}},
             {"6", {170, -90}},
             {"7", {-160, 20}},
             {"8", {10, 20}},
             {"9", {170, 20}},
             {"star", {-160, 130}},
             {"0", {10, 130}},
             {"pound", {170, 130}}},
    .promptGroup = "phonespeakers",
    .promptDelay = 7000,
    .hangUpCancelsHello = true,
    .promptsStopBeforePickupSound = true,
};

}  // namespace payphone
