/*
 * Loads the game's assets in one pass and goes on after a failed step, so one run can report
 * problems of several sorts. The kinds are registered first because the screen table is read
 * against them; pictures, fonts and sounds are then held against the lists in game.assets().
 */
#include "app/loaded_assets.h"

#include "runtime/game.h"
#include "runtime/sound.h"

namespace app {

bool LoadedAssets::load(rt::Game& game, std::vector<std::string>& errors,
                        std::vector<std::string>& warnings) {
    // The caller's list may already hold errors, so success means that this call added none.
    const size_t before = errors.size();
    const rt::GameAssets& wanted = game.assets();
    game.register_kinds(kinds);
    if (screens.load(files, "screens.toml", kinds, errors))
        screens.check_names(wanted.screens, errors);
    // A picture the game draws is missing whatever else is wrong with a
    // catalogue that could be read.
    pictures.load(files, wanted.optional_pictures, errors);
    // An empty catalogue skips the check, so an unreadable file isn't followed by an error for
    // each picture.
    for (const std::string& name : wanted.pictures)
        if (!pictures.empty() && !pictures.find(name))
            errors.push_back(files.where("pictures/pictures.toml") + ":1: no picture \"" + name +
                             "\": the game draws it; add [" + name +
                             "] with frames, width and height");
    fonts.load(files, wanted.fonts, errors);
    for (const std::string& name : wanted.sounds) {
        if (!files.exists(rt::sound_file(files, name)))
            errors.push_back(files.where("sounds/" + name) +
                             ".flac or .ogg: missing asset (rebuild the sounds)");
    }
    game.load(files, errors, warnings);
    return errors.size() == before;
}

}  // namespace app
