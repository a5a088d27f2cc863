// Plays a looping sound through SDL2_mixer, exactly as the game does, into
// SDL's "disk" audio driver, and checks what came out: the loop must repeat
// sample for sample, with no gap, no extra samples and no jump where it
// wraps round.
//
//   audio_loopcheck FILE FRAMES music|chunk
//
// FRAMES is the loop's length in samples as the recipe made it. "music"
// plays it with Mix_PlayMusic(-1) (the background tune), "chunk" with
// Mix_PlayChannel(-1, ..., -1) (machine hum, note dispenser).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;  // the game opens a stereo device
constexpr int kTolerance = 4;  // LSBs: SDL's format conversion may round

int fail(const std::string& what) {
    std::fprintf(stderr, "loopcheck: FAIL: %s\n", what.c_str());
    return 1;
}

// Removes the capture however the check ends.
struct TempCapture {
    std::string dir, file;
    ~TempCapture() {
        if (!file.empty()) unlink(file.c_str());
        if (!dir.empty()) rmdir(dir.c_str());
    }
};

// SDL's disk driver announces itself loudly; errors come back through
// SDL_GetError/Mix_GetError anyway.
void quietLog(void*, int, SDL_LogPriority, const char*) {}

long fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE FRAMES music|chunk\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const long frames = std::strtol(argv[2], nullptr, 10);
    const std::string mode = argv[3];
    if (frames <= 0 || (mode != "music" && mode != "chunk")) {
        std::fprintf(stderr, "loopcheck: bad arguments\n");
        return 2;
    }

    char dir[] = "/tmp/pw-loopcheck-XXXXXX";
    if (!mkdtemp(dir)) return fail(std::string("mkdtemp: ") + std::strerror(errno));
    TempCapture temp{dir, std::string(dir) + "/out.raw"};
    const std::string& capture = temp.file;
    SDL_LogSetOutputFunction(quietLog, nullptr);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // run as fast as it can

    if (SDL_Init(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL_Init: ") + SDL_GetError());
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 2048) != 0)
        return fail(std::string("Mix_OpenAudio: ") + Mix_GetError());

    // The reference: the whole file decoded once by SDL2_mixer.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return fail(file + ": " + Mix_GetError());
    const long got = static_cast<long>(chunk->alen / (2 * kChannels));
    if (got != frames)
        return fail(file + ": decodes to " + std::to_string(got) + " samples, the loop is " +
                    std::to_string(frames) + " (encoder delay/padding not removed?)");
    const auto* ref = reinterpret_cast<const Sint16*>(chunk->abuf);

    Mix_Music* music = nullptr;
    if (mode == "music") {
        music = Mix_LoadMUS(file.c_str());
        if (!music) return fail(file + ": " + Mix_GetError());
    }
    // The device has been writing silence all along; playback starts
    // after what is already on disk.
    const long before = fileSize(capture) / (2 * kChannels);
    if (music ? Mix_PlayMusic(music, -1) != 0 : Mix_PlayChannel(-1, chunk, -1) < 0)
        return fail(Mix_GetError());

    // Let it go round a little more than twice.
    const long wantBytes = (before + frames * 2 + frames / 4 + 16384) * 2 * kChannels;
    for (int waited = 0; fileSize(capture) < wantBytes; waited += 5) {
        if (waited > 120000) return fail("the disk audio driver wrote too little");
        SDL_Delay(5);
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();

    std::vector<Sint16> out;
    if (FILE* f = std::fopen(capture.c_str(), "rb")) {
        Sint16 buf[4096];
        size_t n;
        while ((n = std::fread(buf, sizeof(Sint16), 4096, f)) > 0) out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }

    const long outFrames = static_cast<long>(out.size() / kChannels);
    auto same = [&](long o, long k) {
        const Sint16* a = &out[(o + k) * kChannels];
        const Sint16* b = &ref[(k % frames) * kChannels];
        return std::abs(a[0] - b[0]) <= kTolerance && std::abs(a[1] - b[1]) <= kTolerance;
    };
    // Where did playback start? The first spot that matches the start.
    long start = -1;
    const long probe = std::min<long>(4096, frames);
    for (long o = std::max(0L, before - 8192); o + probe < outFrames && start < 0; ++o) {
        long k = 0;
        while (k < probe && same(o, k)) ++k;
        if (k == probe) start = o;
    }
    if (start < 0) return fail("could not find the sound's start in what SDL2_mixer played");
    const long span = std::min(outFrames - start, 2 * frames + frames / 8);
    if (span < 2 * frames) return fail("not enough captured to see two loop points");
    for (long k = 0; k < span; ++k) {
        if (!same(start, k)) {
            const long at = k % frames;
            return fail("played sound differs from the file at pass " + std::to_string(k / frames + 1) +
                        ", sample " + std::to_string(at) + " of " + std::to_string(frames) +
                        (at < 64 || frames - at < 64 ? " (at the loop point: a gap or a jump)" : ""));
        }
    }
    // And the join itself must be smooth (a seam in the file would still
    // repeat perfectly, so look at the step across it as well).
    double worst = 0, around = 0;
    for (long k = frames - 200; k < frames + 200; ++k) {
        const double a = out[(start + k - 1) * kChannels], b = out[(start + k) * kChannels],
                     c = out[(start + k + 1) * kChannels];
        const double curve = std::fabs(c - 2 * b + a);
        if (std::labs(k - frames) <= 1) worst = std::max(worst, curve);
        else around = std::max(around, curve);
    }
    if (worst > 2.0 * around + 64)
        return fail("a jump where the loop wraps (" + std::to_string(worst) + " vs " +
                    std::to_string(around) + " around it)");

    std::printf("loopcheck: ok: %s loops seamlessly as %s (%ld samples, %.1f passes checked)\n",
                file.c_str(), mode.c_str(), frames, static_cast<double>(span) / frames);
    if (music) Mix_FreeMusic(music);
    Mix_FreeChunk(chunk);
    Mix_Quit();
    SDL_Quit();
    return 0;
}
