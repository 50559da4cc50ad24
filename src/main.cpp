#include <cstdio>

#include "app/options.h"
#include "app/session.h"

int main(int argc, char** argv) {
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
