#pragma once
// The names the game's code and its data files share. A screen or font the
// data lacks, or one the data has that the game does not know, stops the game
// at start with the file and line; a misspelt name in code does not compile.

namespace flow {

// Every sound of the game, as sounds/NAME.ogg.
namespace sounds {
inline constexpr const char* music = "sou_music0";
inline constexpr const char* button = "sou_button";
inline constexpr const char* next = "sou_next";
inline constexpr const char* right = "sou_correcto";
inline constexpr const char* wrong = "sou_incorrecto";
}  // namespace sounds

inline constexpr const char* sound_names[] = {sounds::music, sounds::button, sounds::next,
                                              sounds::right, sounds::wrong};

// Every screen of screens.toml.
namespace screens {
inline constexpr const char* title = "title";
inline constexpr const char* level_select = "r_levels";
inline constexpr const char* level = "r_level";
inline constexpr const char* bonus = "r_esp_level";
}  // namespace screens

inline constexpr const char* screen_names[] = {screens::title, screens::level_select,
                                               screens::level, screens::bonus};

// Every object kind, as screens.toml and the automation dump name them.
namespace kinds {
inline constexpr const char* init = "o_init";
inline constexpr const char* title = "o_title";
inline constexpr const char* music = "o_music";
inline constexpr const char* facebook = "o_facebook";
inline constexpr const char* twitter = "o_twitter";
inline constexpr const char* rate = "o_rate";
inline constexpr const char* share = "o_share";
inline constexpr const char* notice = "o_notice";
inline constexpr const char* epilogue = "o_prueba";
inline constexpr const char* level_controller = "o_control_level";
inline constexpr const char* level_background = "o_level_bg";
inline constexpr const char* white_flash = "o_eff_white";
inline constexpr const char* verdict_stamp = "o_correct";
inline constexpr const char* ready_button = "o_ready";
inline constexpr const char* result_backdrop = "o_eff_ads";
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
