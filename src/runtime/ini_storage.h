#pragma once
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "runtime/storage.h"

namespace rt {

class Trace;

// INI files in one folder. Values that are not finite numbers read as the
// caller's default; a write replaces the file atomically (a temporary file of
// a fresh name beside it, fsync, rename), so a crash at any moment leaves the
// old or the new file, and a link planted in the folder is never written
// through. The first save of a file in a run removes the temporaries a crash
// left of it. Keys the game does not know are kept.
class IniStorage : public Storage {
  public:
    // An empty folder means "nowhere to save". Values whose save failed, or
    // that had nowhere to go, are kept for the rest of the run and read back
    // over the file's. The first save of a file that fails is traced once
    // (`unsaved juego.ini "..."`, before its writes) and said on `messages`.
    // Messages for the player (a file moved aside) go to `messages`, once each.
    IniStorage(std::string folder, Trace* trace, std::ostream* messages = &std::cerr);
    std::unique_ptr<IniFile> open(std::string_view file_name) override;

    // Section and key to the value's text, of one file.
    using Unsaved = std::map<std::pair<std::string, std::string>, std::string>;

    // Largest file read; a bigger one reads as empty, and the first save moves it
    // aside (see aside_name) and starts a fresh file.
    static constexpr size_t max_file_size = 4 * 1024 * 1024;
    // The name a file too big to read is kept under: "juego.ini.too-big", or with
    // ".2", ".3", ... after it when that is taken.
    static std::string aside_name(std::string_view file_name, int attempt);

    struct FileState {
        Unsaved unsaved;
        bool told = false;  // the player was told about this file already
        bool told_unsaved = false;
        bool said_unsaved = false;  // what told said was that the run is not saved
        bool swept = false;         // temporaries a crash left were removed
    };

  private:
    std::string folder_;
    Trace* trace_;
    std::ostream* messages_;
    std::map<std::string, FileState> files_;  // by file name
};

// What the trace's line says when a file could not be saved.
inline constexpr std::string_view unsaved_notice = "progress is kept for this run only";

// One file of the store over text in memory, read and saved as a file would be;
// close() puts into *saved what the file would then hold, or leaves it as it was when
// the file would not be written.
std::unique_ptr<IniFile> open_ini_text(std::string_view text, std::string* saved);

// A number as the INI file holds it; nullopt for anything but a finite number.
std::optional<double> parse_ini_number(std::string_view text);
std::string format_ini_number(double value);

}  // namespace rt
