#include <SDL_log.h>
#include <SDL_main.h>

#include <csignal>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(GAME_PACKAGE_ASSETS)
#include <unistd.h>
#endif

#include "app/options.h"
#include "app/platform.h"
#include "app/session.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <malloc.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/frame_clock.h"
#include "runtime/world.h"
#include "web/mirror.h"
#include "web/page.h"

namespace {

app::Session* web_session = nullptr;
app::FrameClock web_clock;
std::string web_screen;

// The browser calls this once an animation frame, at the display's rate: the
// desktop window's frames, as many as are due at 60 a second, which the
// browser paces instead of wait_for_next().
void web_frame() {
    const int due = web_clock.steps(emscripten_get_now());
    if (due == 0) return;
    if (const std::optional<web::Activation> a = web::take_activation())
        web_session->activate(a->object, a->index);
    web_session->frames(due);
    web::mirror(web_session->descriptions());
    web::frames_shown(due);
    if (std::string screen = web_session->current_screen(); screen != web_screen) {
        web_screen = std::move(screen);
        web::screen_shown(web_screen);
    }
}

// A script goes on where it waited for pictures on their way; after it the
// page keeps showing its last frame: a browser may throw away a canvas's
// picture once it has been shown, and pictures that arrive late are drawn.
bool web_script_done = false;
void web_script() {
    if (web_script_done) {
        web_session->show();
        return;
    }
    if (const std::optional<int> end = web_session->continue_script()) {
        web_script_done = true;
        web::finished(*end);
    }
}

// For the page's tests: the automation dump of the frame last run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_dump() {
    static std::string text;
    std::ostringstream out;
    if (web_session) web_session->dump(out);
    text = out.str();
    return text.c_str();
}

// The browser's back (a gesture, a button): the game's own back, in a coming frame.
extern "C" EMSCRIPTEN_KEEPALIVE void web_back() {
    if (web_session && !web_session->scripted()) web_session->press(rt::Key::back);
}

// For the page's benchmarks: bytes of the heap in use (the wasm memory only grows).
extern "C" EMSCRIPTEN_KEEPALIVE double web_heap_in_use() {
    return double(mallinfo().uordblks);
}

// The session lives as long as the page: main returns to the browser.
int run_in_browser(app::Options options) {
    web::prepare();
    web_session = new app::Session(std::move(options));
    const int status = web_session->begin();
    if (status != 0) {
        web::finished(status);
        return status;
    }
    if (web_session->scripted()) {
        web_script();
        emscripten_set_main_loop(web_script, 0, false);
        return 0;
    }
    web_session->gather_descriptions();
    emscripten_set_main_loop(web_frame, 0, false);
    return 0;
}

}  // namespace
#endif

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
    // Pictures are large blocks that come and go with the screens. A fixed
    // threshold keeps them mapped apart, so freeing one gives its memory
    // back; glibc's own threshold would rise after the first and keep it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
#if defined(GAME_PACKAGE_ASSETS)
    // The desktop's stand-in for a phone's package: its own paths are the
    // assets, read from where the package's assets were laid out.
    if (chdir(GAME_PACKAGE_ASSETS) != 0) {
        std::perror(GAME_PACKAGE_ASSETS);
        return 1;
    }
    app::Platform::package_paths = true;
#endif
#if defined(SIGXFSZ)
    // A file-size limit then fails the write, as a full disk does, and the
    // save keeps the old file; the signal's default would end the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    app::log_plainly();
    app::Options options;
    std::string error;
    if (!app::parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::usage());
#if defined(__EMSCRIPTEN__)
        web::finished(2);
#endif
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::usage());
        return 0;
    }
#if defined(__EMSCRIPTEN__)
    return run_in_browser(std::move(options));
#else
    app::Session session(std::move(options));
    return session.run();
#endif
}
