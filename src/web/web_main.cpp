/*
 * Starts the game in the browser: parses the options, runs one session and tells the page the exit
 * status, which is 2 for bad options.
 */
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "app/options.h"
#include "app/session.h"
#include "web/page.h"

extern "C" void web_sdl_needs();

int main(int argc, char** argv) {
    web_sdl_needs();
    app::Options options;
    std::string error;
    if (!app::parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        web::finished(2);
        return 2;
    }
    auto* session = new app::Session(std::move(options));
    const int status = session->run();
    web::finished(status);
    return status;
}

// EMSCRIPTEN_KEEPALIVE keeps this exported for JavaScript to call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_dump() { return ""; }
