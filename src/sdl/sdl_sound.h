#pragma once
#include <map>
#include <memory>
#include <string>

#include "runtime/sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class AssetFiles;

// SDL_mixer: a looped sound streams as music, apart from the effect
// channels, so effects never cut it off; effects share the channels by
// priority. Without a device (open() false) it plays nothing: a silent
// sound stands in for it.
class SdlSound : public rt::Sound {
  public:
    explicit SdlSound(const AssetFiles& files) : files_(files) {}
    ~SdlSound() override;
    bool open();

    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    bool is_playing(std::string_view name) override;

    void pause_all();
    void resume_all();

    static constexpr int channels = 16;
    static std::string path_of(const AssetFiles& files, std::string_view name);

  private:
    struct MixFree {
        void operator()(Mix_Chunk* c) const;
        void operator()(Mix_Music* m) const;
    };
    template <class T>
    using Held = std::map<std::string, std::unique_ptr<T, MixFree>, std::less<>>;
    // Loaded the first time it plays; one that failed stays null, said once.
    template <class T, class Load>
    T* held(Held<T>& all, std::string_view name, Load load);
    // Each channel playing the sound effect `name`.
    template <class Each>
    void each_channel_of(std::string_view name, Each each);

    const AssetFiles& files_;
    bool open_ = false;
    Held<Mix_Chunk> chunks_;
    Held<Mix_Music> music_;
    std::string music_name_;
};

}  // namespace sdl
