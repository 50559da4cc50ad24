/*
 * Builds the benchmark text by repeating one sentence past 409 characters, then trimming it from
 * the end.
 */
#pragma once
#include <string>

#include "level/typewriter.h"
#include "runtime/utf8.h"

// The longest outcome the game allows, in the words of an outcome.
inline std::string outcome_of_409_characters() {
    const std::string sentence =
        "Tito mira el tornillo que le ha sobrado, lo guarda en el bolsillo «por si acaso» y "
        "sigue con la estantería como si nada, que ya encontrará dónde va. ";
    std::string text;
    while (rt::char_count(text) < 409) text += sentence;
    while (rt::char_count(text) > 409) {
        do text.pop_back();
        while ((static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
    }
    // Swapping a final space for a full stop keeps the length, since each is one byte.
    if (text.back() == ' ') text.back() = '.';
    return text;
}
