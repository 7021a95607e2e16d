// Effects decoded whole into memory, each with play buffers of its own (one mixer channel each),
// started in turn; music streamed through the mixer's music stream, one piece at a time (the game
// stops one piece before it starts the next). Whether a file is a sound is decided at load, as the
// mixer decides it.
//
// Without an audio device (the usual case on a machine without sound) the game is silent: a file
// that is a sound still gets its handle, so loading gives the same handles with and without a
// device, but the handle holds no samples and nothing ever reaches the mixer.
#include "sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_bytes.h"
#include "handles/handles.h"
#include "input/input.h"
#include "checks/ogg_check.h"
#include "paths.h"
#include "platform.h"
#include "sound_volume.h"

namespace sdl_layer {

namespace {

constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 1;  // every sound of the game is mono: half the memory of stereo
constexpr int kMixerChunkSamples = 1024;  // about 23 ms
constexpr int kMaxPlayBuffers = 32;

// The game never tells the platform that the archer lost a life, but it plays this sound exactly
// then: the pads rumble whenever it is played. Kept here, in the layer, so the game stays as it is.
constexpr std::string_view kLifeLostSound = "sound\\tirpa_damage.ogg";

SoundState* gSound = nullptr;                              // while the platform runs

Sound* findSound(int handle) {
    return gSound ? findByHandle(gSound->sounds, HandleKind::Sound, handle) : nullptr;
}

int soundIndex(const SoundState& mixer, const Sound& sound) { return static_cast<int>(&sound - mixer.sounds.data()); }

bool streaming(const SoundState& mixer, const Sound& sound) {
    return sound.music != nullptr && mixer.streaming == soundIndex(mixer, sound) && Mix_PlayingMusic();
}

MixerFormat mixerFormat() {
    MixerFormat format;
    Uint16 sdlFormat = 0;
    if (Mix_QuerySpec(&format.rate, &sdlFormat, &format.channels) != 0) format.format = sdlFormat;
    return format;
}

// The music stream reads the file where it lies; the sound keeps the bytes as long as the stream.
bool openStream(Sound& sound, std::vector<unsigned char> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    sound.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (sound.music == nullptr) return false;
    sound.file = std::move(bytes);
    return true;
}

// Hands an effect to the decoder and gives it channels of its own.
bool queueDecoding(SoundState& mixer, Sound& sound, std::vector<unsigned char> bytes) {
    if (!vorbisOpens(bytes, mixer.decoder->format())) return false;
    const int wanted = mixer.channels + sound.buffers;
    if (Mix_AllocateChannels(wanted) != wanted) {
        Mix_AllocateChannels(mixer.channels);
        return false;
    }
    sound.firstChannel = mixer.channels;
    mixer.channels = wanted;
    sound.decoded = mixer.decoder->add(std::move(bytes));
    for (int i = 0; i < sound.buffers; ++i) Mix_Volume(sound.firstChannel + i, sound.volume);
    return true;
}

// The sound made ready for the open device; false when the mixer refuses the file.
bool prepare(SoundState& mixer, Sound& sound, std::vector<unsigned char> bytes) {
    sound.audible = sound.streamed ? openStream(sound, std::move(bytes)) : queueDecoding(mixer, sound, std::move(bytes));
    return sound.audible;
}

bool openDevice(SoundState& m) {
    m.open = Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, kMixerChannels, kMixerChunkSamples) == 0;
    if (!m.open) return false;
    Mix_AllocateChannels(0);
    m.decoder = std::make_unique<SoundDecoder>(mixerFormat());
    return true;
}

// What LoadSound decides of a file from its header: played from a stream or decoded whole.
std::optional<bool> streamedIfSound(const std::vector<unsigned char>& bytes) {
    const auto info = inspectOggVorbis(bytes);
    if (!info) return std::nullopt;
    return info->seconds > kStreamedSeconds;
}

int musicVolume(const SoundState& mixer, const Sound& sound) { return mixer.muted ? 0 : sound.volume; }

}  // namespace

void openSound(SoundState& m) {
    gSound = &m;
    m.audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m.audioSubsystem) return;
    Mix_Init(MIX_INIT_OGG);
    openDevice(m);
}

bool soundWorkBetweenFrames() {
    if (gSound == nullptr) return false;
    SoundState& m = *gSound;
    return m.decoder && m.decoder->decodeOneWaiting();
}

void closeSound() {
    if (gSound == nullptr) return;
    SoundState& m = *gSound;
    gSound = nullptr;
    if (m.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (Sound& sound : m.sounds)
            if (sound.music) Mix_FreeMusic(sound.music);  // before the bytes it reads
        m.decoder.reset();  // nothing plays its samples any more
        Mix_CloseAudio();
    }
    if (m.audioSubsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m = SoundState{};
}

bool soundMuted() { return gSound && gSound->muted; }

void muteSound(bool muted) {
    if (gSound == nullptr) return;
    SoundState& sound = *gSound;
    sound.muted = muted;
    if (!sound.open) return;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);  // the channels only: the music has its own
    if (sound.streaming >= 0) Mix_VolumeMusic(musicVolume(sound, sound.sounds[static_cast<std::size_t>(sound.streaming)]));
}

void pauseSound(bool paused) {
    if (gSound == nullptr || !gSound->open) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace sdl_layer

using namespace sdl_layer;

int LoadSound(const char* path, int buffers, int) {
    if (path == nullptr || gSound == nullptr) return kInvalidHandle;
    Sound sound;
    sound.buffers = std::clamp(buffers, 1, kMaxPlayBuffers);
    sound.rumbles = path == kLifeLostSound;
    SoundState& mixer = *gSound;
    auto bytes = readWholeFile(nativePath(path));
    if (!bytes) return kInvalidHandle;
    const auto streamed = streamedIfSound(*bytes);
    if (!streamed) return kInvalidHandle;
    sound.streamed = *streamed;
    if (mixer.open && !prepare(mixer, sound, std::move(*bytes))) return kInvalidHandle;
    mixer.sounds.push_back(std::move(sound));
    return makeHandle(HandleKind::Sound, mixer.sounds.size() - 1);
}

int SetSoundVolume(int volume, int sound) {
    Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    s->volume = mixerVolume(volume);
    if (!s->audible) return 0;
    SoundState& mixer = *gSound;
    if (s->streamed) {
        if (mixer.streaming == soundIndex(mixer, *s)) Mix_VolumeMusic(musicVolume(mixer, *s));
        return 0;
    }
    for (int i = 0; i < s->buffers; ++i) Mix_Volume(s->firstChannel + i, s->volume);
    return 0;
}

namespace {

// Music: a piece still sounding is started again from the start with restart, else left to play.
int playStreamed(SoundState& mixer, Sound& s, int loops, bool restart) {
    if (streaming(mixer, s)) {
        if (!restart) return 0;
        Mix_HaltMusic();
    }
    mixer.streaming = soundIndex(mixer, s);
    Mix_VolumeMusic(musicVolume(mixer, s));
    if (Mix_PlayMusic(s.music, loops) == 0) return 0;
    // The stream failed at its first read. libvorbis may leave its decoder half made then, and a
    // second read of it can divide by zero: the piece stays silent from now on.
    s.audible = false;
    return -1;
}

// An effect takes its next play buffer in turn; with restart, a buffer still sounding is stopped
// and played again from the start (without, it is left to sound on).
int playDecoded(SoundState& mixer, Sound& s, int loops, bool restart) {
    Mix_Chunk* chunk = mixer.decoder->chunk(s.decoded);
    const int channel = s.firstChannel + s.next;
    s.next = (s.next + 1) % s.buffers;
    if (Mix_Playing(channel)) {
        if (!restart) return 0;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, s.volume);
    return Mix_PlayChannel(channel, chunk, loops) == channel ? 0 : -1;
}

}  // namespace

int PlaySound(int sound, int mode, int restart) {
    Sound* s = findSound(sound);
    if (s == nullptr || (mode != kPlayOnce && mode != kPlayLoop)) return -1;
    if (s->rumbles) rumblePads();  // silent or not
    if (!s->audible) return 0;
    SoundState& mixer = *gSound;
    const int loops = mode == kPlayLoop ? -1 : 0;
    return s->streamed ? playStreamed(mixer, *s, loops, restart != 0) : playDecoded(mixer, *s, loops, restart != 0);
}

int IsSoundPlaying(int sound) {
    const Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    if (!s->audible) return 0;
    if (s->streamed) return streaming(*gSound, *s) ? 1 : 0;
    for (int i = 0; i < s->buffers; ++i)
        if (Mix_Playing(s->firstChannel + i)) return 1;
    return 0;
}

int StopSound(int sound) {
    const Sound* s = findSound(sound);
    if (s == nullptr) return -1;
    if (!s->audible) return 0;
    if (s->streamed) {
        if (streaming(*gSound, *s)) Mix_HaltMusic();
        return 0;
    }
    for (int i = 0; i < s->buffers; ++i) Mix_HaltChannel(s->firstChannel + i);
    return 0;
}
