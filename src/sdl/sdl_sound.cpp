/*
 * Plays sounds through SDL_mixer once open has succeeded; until then play, stop and is_playing
 * only keep a set of loop names. A looped sound takes the single music stream, so a new loop
 * replaces the last, and other sounds take numbered channels whose latest name and priority are
 * recorded. Loaded sounds stay cached by name until destruction.
 */
#include "sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "sdl/asset_files.h"

namespace sdl {

SdlSound::SdlSound(const AssetFiles& files) : files_(files) {}

// Playback stops before the sounds are freed, and they are freed before the device closes.
SdlSound::~SdlSound() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [n, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [n, m] : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
}

bool SdlSound::open() {
    // 2048 frames a buffer (46 ms): the sound device's thread wakes half as
    // often as with 1024, which is most of what a screen at rest costs, and
    // a tap's sound still follows the finger closely.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_Log("no sound: %s", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(channels);
    open_ = true;
    return true;
}

std::string SdlSound::path_of(const AssetFiles& files, std::string_view name) {
    std::string path = "sounds/";
    path += name;
    path += ".flac";
    if (files.exists(path)) return path;
    // Five characters are the length of ".flac". The .ogg path is returned unchecked, so a sound
    // with neither file fails at loading.
    path.resize(path.size() - 5);
    path += ".ogg";
    return path;
}

Mix_Chunk* SdlSound::chunk(std::string_view name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV_RW(files_.open(path_of(files_, name)), 1);
    if (!c) SDL_Log("%s: %s", files_.where(path_of(files_, name)).c_str(), Mix_GetError());
    // A failed load is cached as null too, so it is logged once and not read again at each play.
    chunks_.emplace(std::string(name), c);
    return c;
}

void SdlSound::play(std::string_view name, bool loop, int priority) {
    if (!open_) {
        // Without a device the music still "plays", so the toggle shows it on.
        if (loop) silent_loops_.insert(std::string(name));
        return;
    }
    if (loop) {
        auto it = music_.find(name);
        if (it == music_.end()) {
            Mix_Music* m = Mix_LoadMUS_RW(files_.open(path_of(files_, name)), 1);
            if (!m) SDL_Log("%s: %s", files_.where(path_of(files_, name)).c_str(), Mix_GetError());
            it = music_.emplace(std::string(name), m).first;
        }
        // When the new loop cannot be loaded, the current music and its name stay as they are.
        if (!it->second) return;
        Mix_PlayMusic(it->second, -1);
        music_name_ = std::string(name);
        return;
    }
    Mix_Chunk* c = chunk(name);
    if (!c) return;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel is busy: the oldest sound of no higher priority gives way.
        for (int p = 0; p <= priority && channel < 0; ++p) {
            // Priorities are tried from 0 upwards, and the lowest-numbered channel at the first
            // match is taken. If a priority 1 sound finds all channels at 2, it is dropped.
            for (int ch = 0; ch < channels; ++ch)
                if (channel_priority_[size_t(ch)] == p) {
                    channel = ch;
                    break;
                }
        }
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    channel = Mix_PlayChannel(channel, c, 0);
    if (channel >= 0 && channel < channels) {
        channel_priority_[size_t(channel)] = priority;
        channel_sound_[size_t(channel)] = std::string(name);
    }
}

void SdlSound::stop(std::string_view name) {
    if (!open_) {
        silent_loops_.erase(std::string(name));
        return;
    }
    if (name == music_name_) {
        Mix_HaltMusic();
        music_name_.clear();
    }
    // A channel keeps its name after its sound ends, so the name counts only while the channel is
    // playing.
    for (int ch = 0; ch < channels; ++ch)
        if (channel_sound_[size_t(ch)] == name && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlSound::is_playing(std::string_view name) {
    if (!open_) return silent_loops_.count(std::string(name)) > 0;
    if (name == music_name_ && Mix_PlayingMusic()) return true;
    for (int ch = 0; ch < channels; ++ch)
        if (channel_sound_[size_t(ch)] == name && Mix_Playing(ch)) return true;
    return false;
}

// Paused sounds keep their channels and still count as playing in is_playing.
void SdlSound::pause_all() {
    if (!open_) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlSound::resume_all() {
    if (!open_) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

}  // namespace sdl
