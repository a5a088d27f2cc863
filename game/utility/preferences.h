// The family's choices for this user, in "preferences.json" beside the save
// record (never in the child's record): the menu's sound and music toggles
// and what the grown-ups' corner sets. A write reads the file, changes only
// its own keys and replaces the file atomically, so one writer never loses
// another's keys.
//
//   "sound", "music"   the menu's toggles (the sound manager)
//   "voice"            spoken words, over settings.json's SPOKEN_WORDS
//   "fullscreen"       the window covers the screen
//   "kiosk"            only a grown-up leaves, over settings.json's KIOSK
//   "reminder"         minutes of play before a break: 0 (none), 15, 30 or 60
#pragma once
#include <string>

#include "engine/files.h"

namespace preferences {

constexpr const char* kFile = "preferences.json";

// The file's object, in the documents folder of `files`; empty when it is
// missing, and when it is broken, with a console line ending in `fallsBack`
// (what the caller does without it).
eng::Json load(const eng::Files& files, const std::string& fallsBack);
// Sets the keys of `changes` in the file. False when it could not be written
// (atomicWrite has said why).
bool write(const eng::Files& files, const eng::Json& changes);

// A true/false choice, or `fallback` when absent; another kind of value gives
// a console line and `fallback`.
bool flag(const eng::Json& prefs, const char* key, bool fallback);
// The reminder's minutes: 0, 15, 30 or 60; anything else a console line and 0.
int reminderMinutes(const eng::Json& prefs);

}  // namespace preferences
