/*
 * Gathers what the runtime needs to run the game. The constructor lists the assets by name and
 * sets the canvas, first screen and window title; load then fills the level content, picture notes
 * and links, and attach hands these and the game state to a world. A call to use_settings has an
 * effect only if it comes before load. The dump writes the state as lines of text.
 */
#include "game/tito_game.h"

#include "content/level_set.h"
#include "content/picture_notes.h"
#include "extras/link_settings.h"
#include "flow/canvas.h"
#include "flow/interface_texts.h"
#include "flow/level_number.h"
#include "flow/names.h"
#include "flow/text_styles.h"
#include "game/game_kinds.h"
#include "runtime/sound.h"
#include "runtime/trace.h"
#include "runtime/world.h"

namespace game {

struct TitoGame::Data {
    content::LevelSet levels;
    content::PictureNotes picture_notes;
    extras::LinkSettings links;
};

TitoGame::TitoGame() : data_(std::make_unique<Data>()) {
    for (const char* name : flow::font_names) assets_.fonts.emplace_back(name);
    for (const char* name : flow::sound_names) assets_.sounds.emplace_back(name);
    for (const char* name : flow::screen_names) assets_.screens.emplace_back(name);
    for (const char* name : flow::picture_names) assets_.pictures.emplace_back(name);
    // The level pictures that the build made: a strip of the scene, its four outcomes.
    for (int n = 1; n <= content::LevelSet::level_count; ++n) {
        rt::Picture p;
        // Level 7 gives the name s_7, the file pictures/s_7.png and the thumbnail
        // pictures/s_7_thumb.png.
        p.name = "s_" + std::to_string(n);
        p.file = "pictures/" + p.name + ".png";
        p.thumb_file = "pictures/" + p.name + "_thumb.png";
        p.thumb_scale = 0.25;
        p.frames_apart = true;
        p.frames = 5;
        p.width = 600;
        p.height = 460;
        assets_.optional_pictures.push_back(std::move(p));
    }
    assets_.canvas = flow::canvas;
    assets_.first_screen = flow::screens::title;
    assets_.window_title = std::string(flow::window_title);
    assets_.icon = "icon/icon-64.png";
    assets_.organisation = "titostudio";
    assets_.application = "queharia";
}

// Defaulted here because the unique_ptr needs the complete type Data to destroy it.
TitoGame::~TitoGame() = default;

// Keeps only the address of files, so the source must stay alive until load has read the settings
// from it. Without this call load looks for the settings in the game's assets.
void TitoGame::use_settings(const rt::AssetSource& files, std::string file) {
    settings_files_ = &files;
    settings_file_ = std::move(file);
}

void TitoGame::register_kinds(rt::KindRegistry& kinds) const {
    register_game_kinds(kinds);
}

// The levels alone decide the result and fill errors. They are read last, so the warnings about
// links and notes are gathered even when the levels fail.
bool TitoGame::load(const rt::AssetSource& assets, std::vector<std::string>& errors,
                    std::vector<std::string>& warnings) {
    // A bad link setting only silences its button: the game runs.
    data_->links.load(settings_files_ ? *settings_files_ : assets, settings_file_, warnings);
    // A picture without its note is read by its level's name: the game runs.
    data_->picture_notes.load(assets, "levels", warnings);
    return data_->levels.load(assets, "levels", errors);
}

void TitoGame::attach(rt::World& world) {
    world.attach_state(state_);
    world.provide(data_->levels);
    world.provide(data_->links);
    world.provide(data_->picture_notes);
}

void TitoGame::dump(const rt::World& world, std::ostream& out, std::string_view prefix) const {
    using rt::Trace;
    const flow::GameState* attached = world.find_state<flow::GameState>();
    // A world with no state attached is dumped from this game's own state_.
    const flow::GameState& game = attached ? *attached : state_;
    rt::Sound* sound = world.sound_if_any();
    // A world without sound counts as music off and writes music=0.
    const bool music = sound && sound->is_playing(flow::sounds::music);
    out << prefix << "global level=" << Trace::number(game.level) << " option=" << game.option
        << " correct=" << game.correct << " level_page=" << game.level_page
        << " platform=" << rt::platform_name(world.platform()) << " music=" << (music ? 1 : 0)
        << '\n';
    out << prefix << "flags ";
    // Starts at 1 because index 0 of cleared is unused: 100 values, with a comma before each but
    // the first.
    for (int i = flow::LevelNumber::first; i <= flow::LevelNumber::last; ++i)
        out << (i > 1 ? "," : "") << Trace::number(game.cleared[i]);
    out << '\n';
    out << prefix << "texts text=" << Trace::quote(game.text);
    for (int i = 0; i < 4; ++i) out << " o" << i + 1 << '=' << Trace::quote(game.options[i]);
    for (int i = 0; i < 4; ++i) out << " a" << i + 1 << '=' << Trace::quote(game.outcomes[i]);
    out << '\n';
}

}  // namespace game
