// Every sound the build makes plays with the SDL_mixer this build links: a
// codec left out of a library built from source (phones, browser) would
// otherwise only show as a log line and silence.
#include "sdl/sdl_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "flow/names.h"
#include "sdl/asset_files.h"

namespace {

struct DummyAudio {
    DummyAudio() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~DummyAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    bool ok = false;
};

TEST(SdlSound, EverySoundOfTheBuildPlays) {
    DummyAudio audio;
    ASSERT_TRUE(audio.ok) << SDL_GetError();
    sdl::AssetFiles files(GAME_ASSETS_OUT);
    sdl::SdlSound sound(files);
    ASSERT_TRUE(sound.open());
    for (const char* name : flow::sound_names) {
        const bool loop = std::string_view(name) == flow::sounds::music;
        sound.play(name, loop, loop ? 1 : 0);
        EXPECT_TRUE(sound.is_playing(name))
            << name << " (" << sdl::SdlSound::path_of(files, name) << ") did not play";
        sound.stop(name);
    }
}

}  // namespace
