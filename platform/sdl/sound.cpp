// Sounds decoded whole into memory, each with play buffers of its own (one mixer channel each),
// started in turn.
//
// Without an audio device (the usual case on a machine without sound) the game is silent: a file
// that is a sound still gets its handle, so loading gives the same handles with and without a
// device, but the handle holds no samples and nothing ever reaches the mixer.
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "file_bytes.h"
#include "handles.h"
#include "ogg_header.h"
#include "paths.h"
#include "platform.h"
#include "sdl_state.h"
#include "sound_volume.h"

namespace sdl_layer {

namespace {

constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 1;  // every sound of the game is mono: half the memory of stereo
constexpr int kMixerChunkSamples = 1024;  // about 23 ms
constexpr int kMaxPlayBuffers = 32;

Sound* findSound(int handle) {
    SdlState* state = sdlState();
    return state ? findByHandle(state->sound.sounds, HandleKind::Sound, handle) : nullptr;
}

// Decodes the file into a chunk and gives it channels of its own.
bool decodeInto(SoundState& mixer, Sound& sound, const std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return false;
    sound.chunk = Mix_LoadWAV_RW(stream, 1);
    if (sound.chunk == nullptr) return false;
    const int wanted = mixer.channels + sound.buffers;
    if (Mix_AllocateChannels(wanted) != wanted) {
        Mix_FreeChunk(sound.chunk);
        sound.chunk = nullptr;
        Mix_AllocateChannels(mixer.channels);
        return false;
    }
    sound.firstChannel = mixer.channels;
    mixer.channels = wanted;
    return true;
}

}  // namespace

void openSound(SoundState& m) {
    m.audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m.audioSubsystem) return;
    Mix_Init(MIX_INIT_OGG);
    m.open = Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, kMixerChannels, kMixerChunkSamples) == 0;
    if (m.open) Mix_AllocateChannels(0);
}

void closeSound(SoundState& m) {
    if (m.open) {
        Mix_HaltChannel(-1);
        for (Sound& sound : m.sounds)
            if (sound.chunk) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
    }
    if (m.audioSubsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m = SoundState{};
}

void pauseSound(const SoundState& sound, bool paused) {
    if (!sound.open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace sdl_layer

using namespace sdl_layer;

int LoadSound(const char* path, int buffers, int) {
    SdlState* state = sdlState();
    if (path == nullptr || state == nullptr) return kInvalidHandle;
    const auto bytes = readWholeFile(nativePath(path));
    if (!bytes || !inspectOggVorbis(*bytes)) return kInvalidHandle;

    Sound sound;
    sound.buffers = std::clamp(buffers, 1, kMaxPlayBuffers);
    SoundState& mixer = state->sound;
    if (mixer.open && !decodeInto(mixer, sound, *bytes)) return kInvalidHandle;
    mixer.sounds.push_back(sound);
    return makeHandle(HandleKind::Sound, mixer.sounds.size() - 1);
}

int SetSoundVolume(int volume, int sound) {
    Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    s->volume = mixerVolume(volume);
    if (s->chunk)
        for (int i = 0; i < s->buffers; ++i) Mix_Volume(s->firstChannel + i, s->volume);
    return 0;
}

// Takes the sound's next play buffer in turn; with restart, a buffer still sounding is stopped
// and played again from the start (without, it is left to sound on).
int PlaySound(int sound, int mode, int restart) {
    Sound* s = findSound(sound);
    if (s == nullptr || (mode != kPlayOnce && mode != kPlayLoop)) return -1;
    if (s->chunk == nullptr) return 0;
    const int channel = s->firstChannel + s->next;
    s->next = (s->next + 1) % s->buffers;
    if (Mix_Playing(channel)) {
        if (!restart) return 0;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, s->volume);
    const int loops = mode == kPlayLoop ? -1 : 0;
    return Mix_PlayChannel(channel, s->chunk, loops) == channel ? 0 : -1;
}

int IsSoundPlaying(int sound) {
    const Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    if (s->chunk == nullptr) return 0;
    for (int i = 0; i < s->buffers; ++i)
        if (Mix_Playing(s->firstChannel + i)) return 1;
    return 0;
}

int StopSound(int sound) {
    const Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    if (s->chunk)
        for (int i = 0; i < s->buffers; ++i) Mix_HaltChannel(s->firstChannel + i);
    return 0;
}
