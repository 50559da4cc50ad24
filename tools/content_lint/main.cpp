// content_lint LEVELS_DIR ASSETS_DIR: checks the level content set with the game's fonts.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

#include "content_lint.h"
#include "flow/text_styles.h"
#include "interface_lint.h"
#include "picture_notes_lint.h"
#include "sdl/asset_files.h"
#include "sdl/font_set.h"
#include "speller.h"

// Returns 0 when no check finds an error, 1 when the content has problems, and 2 when the checks
// cannot run: wrong arguments, SDL_ttf not started, or an error reported while loading the fonts
// or the dictionary.
int main(int argc, char** argv) {
    // --variety-warnings: report what comes back too often without failing.
    bool variety_warnings = false;
    if (argc > 1 && std::string_view(argv[1]) == "--variety-warnings") {
        variety_warnings = true;
        // Drops the flag so that argv[1] and argv[2] are the two folders with or without it. The
        // flag is recognised only as the first argument.
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: content_lint [--variety-warnings] LEVELS_DIR ASSETS_DIR\n"
                     "  LEVELS_DIR holds block_01.toml .. block_20.toml, answers.toml,\n"
                     "  epilogue.toml and words.txt; ASSETS_DIR holds fonts/fonts.toml\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "content_lint: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 2;
    }
    int status = 0;
    {
        // This inner scope ends before TTF_Quit, so the font set is destroyed while SDL_ttf is
        // still running.
        std::vector<std::string> errors;
        const sdl::AssetFiles assets(argv[2]);
        sdl::FontSet fonts;
        lint::Speller speller;
        fonts.load(assets, {std::begin(flow::font_names), std::end(flow::font_names)}, errors);
        speller.load_dictionary("/usr/share/hunspell/es_ES.aff", "/usr/share/hunspell/es_ES.dic",
                                errors);
        if (!errors.empty()) {
            for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            status = 2;
        } else {
            lint::ContentLint lint(fonts, speller);
            lint.set_variety_warnings_only(variety_warnings);
            lint.check_folder(argv[1]);
            for (const lint::Finding& f : lint.findings()) std::printf("%s\n", f.format().c_str());
            std::printf("%s", lint.summary().c_str());
            // From here on the status can only go from 0 to 1: the later checks set 1 and never
            // reset it, so a clean later check cannot hide an earlier error.
            status = lint.error_count() == 0 ? 0 : 1;
            // The texts outside the levels, with the words the lint has just loaded.
            const std::string source_dir = std::string(argv[1]) + "/../..";
            // source_dir climbs two folders from LEVELS_DIR, so the levels must lie two folders
            // below the source root, as "assets/levels" does.
            for (const std::string& p :
                 lint::check_interface_texts(lint::interface_texts(source_dir), fonts, speller)) {
                std::printf("%s\n", p.c_str());
                status = 1;
            }
            for (const std::string& p :
                 lint::check_level_tag(source_dir + "/assets/pictures/parts/frame.svg", fonts)) {
                std::printf("%s\n", p.c_str());
                status = 1;
            }
            for (const std::string& p :
                 lint::check_picture_notes_folder(argv[1], lint::every_picture_note_required)) {
                std::printf("%s\n", p.c_str());
                status = 1;
            }
        }
    }
    TTF_Quit();
    return status;
}
