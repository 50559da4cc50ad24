#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class AssetFiles;

// SDL_mixer: a looped sound streams as music, apart from the effect
// channels, so effects never cut it off; effects share the channels by priority.
class SdlSound : public rt::Sound {
  public:
    explicit SdlSound(const AssetFiles& files);
    ~SdlSound() override;
    bool open();  // false (and silent play) when there is no audio device

    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    bool is_playing(std::string_view name) override;

    void pause_all();
    void resume_all();

    static constexpr int channels = 16;
    // A sound is sounds/NAME.flac or sounds/NAME.ogg (what the build makes).
    static std::string path_of(const AssetFiles& files, std::string_view name);

  private:
    Mix_Chunk* chunk(std::string_view name);

    const AssetFiles& files_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::map<std::string, Mix_Music*, std::less<>> music_;
    std::string music_name_;
    std::set<std::string> silent_loops_;
    std::vector<int> channel_priority_ = std::vector<int>(channels, 0);
    std::vector<std::string> channel_sound_ = std::vector<std::string>(channels);
};

}  // namespace sdl
