// Prize photos: a card of what the child won at the claw crane or took from a
// vending machine, saved into the gallery's "1.png" to "16.png".
//
// take() only reserves the lowest free number; from the next frame the card
// is drawn off the stage into a pixel buffer a band a frame, deflated into a
// PNG a few rows a frame, and then written in one go, through a temporary file and a rename,
// so the gallery never sees half a picture and no frame waits for the photo.
// Every failure is one console line and loses nothing else.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace eng {
class Engine;
class Files;
}  // namespace eng

namespace prizePhoto {

struct Prize {
  std::string image;  // the prize's picture
  std::string name;   // "Teddy Bear"
  std::string machine;  // the picture of the machine it came from
};

constexpr int kPlaces = 16;
// What the child hears, and reads under the prize, when no place is left; the
// gallery's own hint tells the grown-up how to make room.
constexpr const char* kFullLine = "The gallery is full!";
constexpr const char* kMakeRoomLine = "Ask a grown-up to make room.";
constexpr const char* kMakeRoomHint = "The gallery is full. Tap a photo, then the red cross, to make room.";
// The card is built on one frame, drawn in bands of kDrawRowsPerFrame rows
// (6 frames) and deflated kRowsPerFrame rows a frame (18 frames): the photo
// is written 26 frames after it is taken.
constexpr int kDrawRowsPerFrame = 192;
constexpr int kRowsPerFrame = 64;

// Starts decoding the card's pictures ahead, at the sizes the card draws
// them, as soon as a screen knows the photo will be taken, so the card's
// first band need not wait.
void prepare(eng::Engine& e, const Prize& prize);
// Reserves the lowest free place and queues the photo; false (and a console
// line) when all sixteen are taken, and then nothing is saved.
bool take(eng::Engine& e, const Prize& prize);
// The lowest number of 1 to 16 with nothing named "n.png" in the documents
// folder (a folder of that name takes the place too) and none reserved by a
// photo on its way; 0 when there is none.
int firstFree(const eng::Files& files);
// Makes "imagesSaved.txt" hold the number of photos present, when it does not
// already (the gallery's opening; each photo written).
void recount(const eng::Files& files);
// Every file a photo writes: the sixteen places and the count file.
std::vector<std::string> files();
// Photos taken and not yet written (or given up).
int pending();
// The card a photo shows, a display tree of its own at the content size, made
// with `e`'s pictures and fonts (it must go before `e` does).
std::unique_ptr<eng::Group> card(eng::Engine& e, const Prize& prize);
// Forgets the photos on their way (start-up: an earlier engine's are gone).
void reset();

}  // namespace prizePhoto
