#include "app/loaded_assets.h"

#include "runtime/game.h"

namespace app {

bool LoadedAssets::load(rt::Game& game, std::vector<std::string>& errors,
                        std::vector<std::string>& warnings) {
    const size_t before = errors.size();
    const rt::GameAssets& wanted = game.assets();
    game.register_kinds(kinds);
    if (screens.load(files, "screens.toml", kinds, errors))
        screens.check_names(wanted.screens, errors);
    pictures.load(files, wanted.optional_pictures, errors);
    fonts.load(files, wanted.fonts, errors);
    for (const std::string& name : wanted.sounds) {
        const std::string file = "sounds/" + name + ".ogg";
        if (!files.exists(file))
            errors.push_back(files.where(file) + ": missing asset (rebuild the sounds)");
    }
    game.load(files, errors, warnings);
    return errors.size() == before;
}

}  // namespace app
