// The sound's rules, as the desktop keeps them (platform/sdl/sound/sound.cpp): which play buffer a
// start takes, what a restart does, the volumes, which sound is music and which file is refused.
// The browser's side (sound.js) holds the audio: the context, the decoded effects, the music's
// media element, and what is sounding.
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "files/late_files.h"
#include "handles/handles.h"
#include "input/input.h"
#include "platform.h"

extern "C" {
void tb_web_sound_open(int muted);
void tb_web_sound_close();
// The file's bytes (also tbFiles.arriving while the call lasts), an effect or a piece of music.
void tb_web_sound_add(int index, int music, const unsigned char* bytes, int size, double gain);
void tb_web_sound_volume(int index, double gain);
// An effect's play buffer `buffer`, or the music (buffer 0).
int tb_web_sound_play(int index, int buffer, int loop, int restart);
int tb_web_sound_playing(int index);
void tb_web_sound_stop(int index);
void tb_web_sound_pause(int paused);
void tb_web_sound_mute(int muted);
}

namespace web_platform {

namespace {

// Longer sounds are music, played as the browser reads them: decoded whole, a few minutes of
// samples would be most of the page's memory (the desktop streams them alike).
constexpr double kMusicSeconds = 3.0;
constexpr int kMaxPlayBuffers = 32;
constexpr int kMaxVolume = 255;

// The game never tells the platform that the archer lost a life, but it plays this sound exactly
// then: the pads rumble whenever it is played, as on the desktop.
constexpr std::string_view kLifeLostSound = "sound\\tirpa_damage.ogg";

struct Sound {
    bool coming = true;    // its file is on its way
    bool audible = false;  // false: silent for good (no file, or not a sound the game can play)
    bool music = false;
    bool rumbles = false;
    int buffers = 1;
    int next = 0;  // the play buffer the next start takes
    int volume = kMaxVolume;
};

struct SoundState {
    bool open = false;
    bool muted = false;
    std::vector<Sound> sounds;
};

SoundState gSound;

Sound* findSound(int handle) {
    return gSound.open ? findByHandle(gSound.sounds, HandleKind::Sound, handle) : nullptr;
}

int indexOf(const Sound& sound) { return static_cast<int>(&sound - gSound.sounds.data()); }

// 10 * log10(volume / 255) dB as an amplitude factor.
double gain(int volume) { return std::sqrt(static_cast<double>(volume) / kMaxVolume); }

}  // namespace

void openSound(bool muted) {
    gSound = SoundState{};
    gSound.open = true;
    gSound.muted = muted;
    tb_web_sound_open(muted ? 1 : 0);
}

void closeSound() {
    if (!gSound.open) return;
    tb_web_sound_close();
    gSound = SoundState{};
}

void soundArrived(std::size_t index, const unsigned char* bytes, std::size_t size) {
    if (!gSound.open || index >= gSound.sounds.size() || !gSound.sounds[index].coming) return;
    Sound& sound = gSound.sounds[index];
    sound.coming = false;
    if (bytes == nullptr) return;
    const auto info = inspectOggVorbis(std::span(bytes, size));
    if (!info) return;  // silent for good, as a handle of a file the desktop's mixer refused
    sound.audible = true;
    sound.music = info->seconds > kMusicSeconds;
    tb_web_sound_add(static_cast<int>(index), sound.music ? 1 : 0, bytes, static_cast<int>(size), gain(sound.volume));
}

void pauseSound(bool paused) {
    if (gSound.open) tb_web_sound_pause(paused ? 1 : 0);
}

void muteSound(bool muted) {
    if (!gSound.open) return;
    gSound.muted = muted;
    tb_web_sound_mute(muted ? 1 : 0);
}

bool soundMuted() { return gSound.open && gSound.muted; }

}  // namespace web_platform

using namespace web_platform;

int LoadSound(const char* path, int buffers, int) {
    if (path == nullptr || !gSound.open) return kInvalidHandle;
    Sound sound;
    sound.buffers = std::clamp(buffers, 1, kMaxPlayBuffers);
    sound.rumbles = path == kLifeLostSound;
    gSound.sounds.push_back(sound);
    const std::size_t index = gSound.sounds.size() - 1;
    requestFile(LateKind::Sound, index, path);
    return makeHandle(HandleKind::Sound, index);
}

int SetSoundVolume(int volume, int sound) {
    Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    s->volume = std::clamp(volume, 0, kMaxVolume);
    if (s->audible) tb_web_sound_volume(indexOf(*s), gain(s->volume));
    return 0;
}

// Music is one piece at a time, as the desktop's one music stream: starting a piece stops
// another. An effect takes its next play buffer in turn. Either, still sounding, is started again
// from the start with restart and left to sound on without.
int PlaySound(int sound, int mode, int restart) {
    Sound* s = findSound(sound);
    if (s == nullptr || (mode != kPlayOnce && mode != kPlayLoop)) return -1;
    if (s->rumbles) rumblePads();  // silent or not
    if (s->coming) hurryFile(LateKind::Sound, static_cast<std::size_t>(indexOf(*s)));
    if (!s->audible) return 0;
    int buffer = 0;
    if (!s->music) {
        buffer = s->next;
        s->next = (s->next + 1) % s->buffers;
    }
    return tb_web_sound_play(indexOf(*s), buffer, mode == kPlayLoop ? 1 : 0, restart != 0 ? 1 : 0);
}

int IsSoundPlaying(int sound) {
    const Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    if (s->coming) hurryFile(LateKind::Sound, static_cast<std::size_t>(indexOf(*s)));
    if (!s->audible) return 0;
    return tb_web_sound_playing(indexOf(*s));
}

int StopSound(int sound) {
    const Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    if (s->audible) tb_web_sound_stop(indexOf(*s));
    return 0;
}
