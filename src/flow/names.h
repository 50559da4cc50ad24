/*
 * Holds the strings that tie the code to its data: sounds, screens, pictures and object kinds,
 * each group in its own namespace. TitoGame's constructor copies the sound, screen and picture
 * arrays into the assets the runtime receives, while kinds reach the runtime through the register
 * functions. The constants are plain character pointers, so the compiler catches a misspelt
 * constant but not one taken from the wrong namespace.
 */
#pragma once
// The names the game's code and its data files share. A screen, font or
// picture the data lacks, or a screen or font the data has that the game does
// not know, stops the game at start with the file and line; a misspelt name in
// code does not compile.

namespace flow {

// Every sound of the game, as sounds/NAME.flac or .ogg.
namespace sounds {
// Title starts this one only when it is not already playing, and TitoGame::dump reports whether it
// plays.
inline constexpr const char* music = "sou_music0";
// ReadyButton plays this as it opens the result panel.
inline constexpr const char* button = "sou_button";
inline constexpr const char* next = "sou_next";
inline constexpr const char* right = "sou_correcto";
inline constexpr const char* wrong = "sou_incorrecto";
}  // namespace sounds

// TitoGame hands this array to the runtime, not the namespace above. A constant added there but
// not here still compiles, yet its sound is missing from the asset list.
inline constexpr const char* sound_names[] = {sounds::music, sounds::button, sounds::next,
                                              sounds::right, sounds::wrong};

// Every screen of screens.toml.
namespace screens {
// TitoGame names this as the first screen.
inline constexpr const char* title = "title";
// Reached from the title by a press, and from a level by the back key or the menu button.
inline constexpr const char* level_select = "r_levels";
// Switching to this screen while it is already current is how NextLevelButton starts the following
// level.
inline constexpr const char* level = "r_level";
inline constexpr const char* bonus = "r_esp_level";
}  // namespace screens

// Must list the same screens as the namespace above, since the runtime learns the known screens
// from this array.
inline constexpr const char* screen_names[] = {screens::title, screens::level_select,
                                               screens::level, screens::bonus};

// Every picture the game's code draws by name; pictures/pictures.toml holds each.
namespace pictures {
// The numbered level pictures are not here: TitoGame builds their names, such as s_7 for level 7,
// and lists them as optional.
inline constexpr const char* arrow = "s_arrow";
inline constexpr const char* result_button = "s_button";
inline constexpr const char* right = "s_correct";
inline constexpr const char* wrong = "s_incorrect";
inline constexpr const char* result_backdrop = "s_eff_ads";
inline constexpr const char* bonus_scene = "s_esp";
inline constexpr const char* header = "s_header";
inline constexpr const char* level_button = "s_level";
inline constexpr const char* level_background = "s_level_bg";
inline constexpr const char* special_button = "s_level_special";
inline constexpr const char* levels_background = "s_levels_bg";
inline constexpr const char* padlock = "s_locked";
inline constexpr const char* music = "s_music";
inline constexpr const char* notice = "s_notice";
inline constexpr const char* preview = "s_prev";
// The same identifier can stand for different strings: pictures::ready is s_ready, while the
// object that draws it is kinds::ready_button, o_ready.
inline constexpr const char* ready = "s_ready";
inline constexpr const char* title = "s_title";
inline constexpr const char* white = "s_white";
inline constexpr const char* facebook = "s_facebook";
inline constexpr const char* twitter = "s_twitter";
inline constexpr const char* rate = "s_rate";
inline constexpr const char* share = "s_share";
}  // namespace pictures

// Copied entry by entry into the required pictures, so a new constant above needs its line here
// too.
inline constexpr const char* picture_names[] = {pictures::arrow,
                                                pictures::result_button,
                                                pictures::right,
                                                pictures::wrong,
                                                pictures::result_backdrop,
                                                pictures::bonus_scene,
                                                pictures::header,
                                                pictures::level_button,
                                                pictures::level_background,
                                                pictures::special_button,
                                                pictures::levels_background,
                                                pictures::padlock,
                                                pictures::music,
                                                pictures::notice,
                                                pictures::preview,
                                                pictures::ready,
                                                pictures::title,
                                                pictures::white,
                                                pictures::facebook,
                                                pictures::twitter,
                                                pictures::rate,
                                                pictures::share};

// Every object kind, as screens.toml and the automation dump name them.
namespace kinds {
// No array follows this group. A kind becomes known when a register function pairs its string with
// a class, and world.create then asks for it by the same string.
inline constexpr const char* init = "o_init";
inline constexpr const char* title = "o_title";
inline constexpr const char* music = "o_music";
inline constexpr const char* facebook = "o_facebook";
inline constexpr const char* twitter = "o_twitter";
inline constexpr const char* rate = "o_rate";
inline constexpr const char* share = "o_share";
inline constexpr const char* notice = "o_notice";
// The string differs from the constant's name; data must use the string.
inline constexpr const char* epilogue = "o_prueba";
inline constexpr const char* level_controller = "o_control_level";
inline constexpr const char* level_background = "o_level_bg";
// LevelController creates one on entering a level and another when an answer is taken.
inline constexpr const char* white_flash = "o_eff_white";
inline constexpr const char* verdict_stamp = "o_correct";
inline constexpr const char* ready_button = "o_ready";
inline constexpr const char* result_backdrop = "o_eff_ads";
// ReadyButton creates this with every result panel; the next and repeat buttons join it after a
// right answer, the retry button otherwise.
inline constexpr const char* menu_button = "o_goto_menu";
inline constexpr const char* next_level_button = "o_goto_nextlevel";
inline constexpr const char* repeat_button = "o_goto_repeat";
inline constexpr const char* retry_button = "o_goto_retry";
inline constexpr const char* levels_controller = "o_control_levels";
inline constexpr const char* levels_header = "o_levels_header";
inline constexpr const char* entry_flash = "o_choose_level";
inline constexpr const char* next_arrow = "o_next";
inline constexpr const char* previous_arrow = "o_previous";
inline constexpr const char* level_button = "o_level";
inline constexpr const char* special_button = "o_level_special";
inline constexpr const char* bonus_scene = "o_esp_scene";
}  // namespace kinds

}  // namespace flow
