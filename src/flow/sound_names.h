#pragma once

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

}  // namespace flow
