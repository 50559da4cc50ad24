#pragma once
// Where the menu extras stand on the level select screen (assets/screens.toml),
// and a settings file of test addresses.
#include <string>

#include "game_run.h"

struct Spot {
    const char* kind;
    double x, y;
    std::string at() const { return std::to_string(x) + " " + std::to_string(y); }
};

inline const Spot music{"o_music", 540, 60};
inline const Spot rate{"o_rate", 120, 900};
inline const Spot share{"o_share", 240, 900};
inline const Spot facebook{"o_facebook", 360, 900};
inline const Spot twitter{"o_twitter", 480, 900};
// On the level select screen, under none of its objects.
inline const Spot nowhere{"", 300, 1000};

inline const std::string test_facebook = "https://www.facebook.com/tito.pruebas";
inline const std::string test_twitter = "https://twitter.com/tito_pruebas";
inline const std::string test_google_play =
    "https://play.google.com/store/apps/details?id=com.titostudio.pruebas";
inline const std::string test_app_store = "https://apps.apple.com/es/app/tito-pruebas/id42";

// Writes settings.ini with the four test addresses into `dir`, returns its path.
inline std::string write_test_settings(const TempDir& dir) {
    dir.write("settings.ini", "[links]\nfacebook_page_url = " + test_facebook +
                                  "\ntwitter_page_url = " + test_twitter + "\ngoogle_play_url = " +
                                  test_google_play + "\napp_store_url = " + test_app_store + "\n");
    return dir.file("settings.ini");
}

inline RunOptions options(const std::string& settings, const std::string& platform = "other") {
    RunOptions o;
    o.platform = platform;
    o.settings = settings;
    return o;
}

// Lines that hand something to the browser or the share sheet.
inline size_t outbound(const GameRun& run) {
    return run.count(" url \"") + run.count(" share \"");
}
