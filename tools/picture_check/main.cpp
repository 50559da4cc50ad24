// picture_check [--allow LIST] LEVEL.svg...: fails when a level picture puts a
// prop in no hand and on no surface, an arm on no shoulder, a head on no torso
// or on two, a hat off a head, leaves Tito out of a frame, cuts something at
// the frame's edge without saying so, or names no kind of shot.
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "picture_check.h"

int main(int argc, char** argv) {
    using namespace picture_check;
    std::vector<Finding> problems;
    std::optional<AllowList> allow;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--allow") == 0 && i + 1 < argc) {
            allow = read_allow_list(argv[++i], problems);
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: picture_check [--allow LIST] LEVEL.svg...\n");
            return 2;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: picture_check [--allow LIST] LEVEL.svg...\n");
        return 2;
    }
    for (const char* file : files) {
        std::vector<Finding> found = check_picture(file);
        if (allow) found = apply_allow_list(*allow, file, std::move(found));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const Finding& f : problems) std::fprintf(stderr, "%s\n", format(f).c_str());
    return problems.empty() ? 0 : 1;
}
