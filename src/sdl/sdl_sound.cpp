/*
 * Plays named sounds through SDL_mixer, a looped one as the single music stream and any other as a
 * chunk on one of sixteen channels. Loaded sounds are kept by name until the destructor, so a
 * later play only looks them up, and stopping or asking never loads. A successful open() must come
 * before the rest has any effect.
 */
#include "sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "sdl/asset_files.h"

namespace sdl {

void SdlSound::MixFree::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

void SdlSound::MixFree::operator()(Mix_Music* m) const {
    Mix_FreeMusic(m);
}

// The maps are emptied here because the members' own destructors run only after Mix_CloseAudio,
// too late to free chunks and music.
SdlSound::~SdlSound() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    music_.clear();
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
    return rt::sound_file(files, name);
}

template <class T, class Load>
T* SdlSound::held(Held<T>& all, std::string_view name, Load load) {
    auto it = all.find(name);
    if (it == all.end()) {
        const std::string path = path_of(files_, name);
        // The 1 hands the opened stream over to the loader, which then owns it.
        it = all.emplace(std::string(name), load(files_.open(path), 1)).first;
        if (!it->second) SDL_Log("%s: %s", files_.where(path).c_str(), Mix_GetError());
    }
    return it->second.get();
}

template <class Each>
void SdlSound::each_channel_of(std::string_view name, Each each) {
    const auto it = chunks_.find(name);
    if (it == chunks_.end() || !it->second) return;
    // Mix_GetChunk still names the last chunk of a channel that has finished, so Mix_Playing is
    // asked too.
    for (int ch = 0; ch < channels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.get()) each(ch);
}

void SdlSound::play(std::string_view name, bool loop, int priority) {
    if (loop) {
        if (Mix_Music* m = held(music_, name, Mix_LoadMUS_RW)) {
            Mix_PlayMusic(m, -1);
            music_name_ = std::string(name);
        }
        return;
    }
    Mix_Chunk* c = held(chunks_, name, Mix_LoadWAV_RW);
    if (!c) return;
    // Every channel is busy: the oldest sound of no higher priority gives way.
    int channel = Mix_GroupAvailable(-1);
    // The groups are the priorities tagged below. With priority 1, group 0 is searched, then group
    // 1; if all sixteen channels play something higher, channel stays -1 and the sound is dropped.
    for (int p = 0; channel < 0 && p <= priority; ++p) channel = Mix_GroupOldest(p);
    if (channel >= 0) channel = Mix_PlayChannel(channel, c, 0);
    // A channel keeps its tag after its sound ends, so each start must set it anew.
    if (channel >= 0) Mix_GroupChannel(channel, priority);
}

void SdlSound::stop(std::string_view name) {
    if (name == music_name_) {
        Mix_HaltMusic();
        music_name_.clear();
    }
    each_channel_of(name, [](int ch) { Mix_HaltChannel(ch); });
}

// A paused sound still counts as playing.
bool SdlSound::is_playing(std::string_view name) {
    bool playing = name == music_name_ && Mix_PlayingMusic();
    each_channel_of(name, [&](int) { playing = true; });
    return playing;
}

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
