#include <SDL_log.h>
#include <SDL_main.h>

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
#endif
    app::log_plainly();
    app::Options options;
    std::string error;
    if (!app::parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::usage());
        return 0;
    }
    app::Session session(std::move(options));
    return session.run();
}
