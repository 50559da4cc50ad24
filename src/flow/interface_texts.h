#pragma once
// Every text the game draws outside the levels, kept in one place so that the
// content lint checks its Spanish (paired signs, spelling, the font's glyphs)
// as it checks the levels'.
#include <string_view>

#include "flow/names.h"
#include "flow/text_styles.h"
#include "runtime/draw_list.h"

namespace flow {

inline constexpr std::string_view window_title = "¿Qué haría Tito?";
inline constexpr std::string_view levels_heading = "ELIGE NIVEL";
inline constexpr std::string_view bonus_heading = "¡NIVEL ESPECIAL!";
inline constexpr std::string_view menu_label = "MENÚ";
inline constexpr std::string_view retry_label = "REINTENTAR";
inline constexpr std::string_view repeat_label = "REPETIR";
inline constexpr std::string_view next_level_label = "¡SIGUIENTE!";
inline constexpr std::string_view rate_caption = "¡VALÓRANOS!";
inline constexpr std::string_view share_caption = "COMPARTE";
inline constexpr std::string_view link_copied_notice = "Enlace copiado";

struct InterfaceText {
    std::string_view where;  // what shows it
    std::string_view text;
    rt::Font font;
};

// The window title has no font of the game; it is checked in the question's.
inline constexpr InterfaceText interface_texts[] = {
    {"window title", window_title, fonts::question},
    {kinds::levels_header, levels_heading, fonts::big},
    {kinds::bonus_scene, bonus_heading, fonts::question},
    {kinds::menu_button, menu_label, fonts::big},
    {kinds::retry_button, retry_label, fonts::question},
    {kinds::repeat_button, repeat_label, fonts::question},
    {kinds::next_level_button, next_level_label, fonts::question},
    {kinds::rate, rate_caption, fonts::small},
    {kinds::share, share_caption, fonts::small},
    {kinds::notice, link_copied_notice, fonts::small},
};

}  // namespace flow
