#pragma once
#include <string>
#include <vector>

#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/screen_table.h"
#include "sdl/asset_files.h"
#include "sdl/font_set.h"

namespace rt {
class Game;
}

namespace app {

// Everything read from the assets at start: the game's kinds and data, its
// screens, pictures and fonts, and a check that each of its sounds is there.
struct LoadedAssets {
    explicit LoadedAssets(std::string root) : files(std::move(root)) {}

    // Needs TTF_Init() first. False with every problem in errors
    // ("file:line: message"); warnings are only to be said.
    bool load(rt::Game& game, std::vector<std::string>& errors, std::vector<std::string>& warnings);

    sdl::AssetFiles files;
    rt::KindRegistry kinds;
    rt::ScreenTable screens;
    rt::PictureCatalog pictures;
    sdl::FontSet fonts;
};

}  // namespace app
