/*
 * Runs the game with damaged or incomplete settings files and checks that the link buttons stay
 * harmless: no outbound line, no notice, a normal exit and one log line per problem. A table pairs
 * file contents with the expected log, and each entry is played on two platforms. The last test
 * mixes one good address with bad and missing ones, to show that settings are judged one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "extras_layout.h"
#include "game_run.h"

namespace {

struct BadSettings {
    const char* name;
    std::string file;  // empty: no file at all
    std::string log;   // the start of the first log line, after the file's path
    size_t log_lines;
};

std::string every_key(const std::string& value) {
    return "[links]\nfacebook_page_url = " + value + "\ntwitter_page_url = " + value +
           "\ngoogle_play_url = " + value + "\napp_store_url = " + value + "\n";
}

const std::string not_http = ":2: facebook_page_url is not an http(s) address";

}  // namespace

TEST(ExtrasSettings, ABadSettingsFileOpensNothingAndTheGameRuns) {
    // A file that can be read logs one line for each of its four keys; one that is missing or not
    // text logs a single line. The binary entry passes its length, 18, because the string would
    // otherwise end at its first zero byte.
    const BadSettings cases[] = {
        {"file address", every_key("file:///etc/passwd"), not_http, 4},
        {"script", every_key("javascript:alert(1)"), not_http, 4},
        {"ftp", every_key("ftp://host/x"), not_http, 4},
        {"relative", every_key("www.example.com"), not_http, 4},
        {"empty", every_key(""), not_http, 4},
        {"space", every_key("https://www.example.com/a b"), not_http, 4},
        {"line break", every_key("https://www.exam\nple.com/x"), not_http, 4},
        {"no host", every_key("https:///etc/passwd"), not_http, 4},
        {"missing keys", "[links]\n", ": facebook_page_url is missing from section [links]", 4},
        {"missing file", "", ": cannot read the settings file", 1},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), ": not a text file",
         1},
    };
    for (const BadSettings& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("settings.ini");
        // An empty string writes nothing, so the path given to the game names a file that does not
        // exist.
        if (!c.file.empty()) dir.write("settings.ini", c.file);
        for (const char* platform : {"other", "ios"}) {
            GameRun run =
                run_game(leave_title(1) + "tap " + rate.at() + "\ntap " + share.at() + "\ntap " +
                             facebook.at() + "\ntap " + twitter.at() + "\nframes 2\ndump\n",
                         options(path, platform));
            ASSERT_EQ(run.status, 0) << platform << "\n" << run.err;
            EXPECT_EQ(outbound(run), 0u) << platform << "\n" << run.out;
            EXPECT_TRUE(run.objects("o_notice").empty()) << platform;
            EXPECT_EQ(run.count("sou_button"), std::string(platform) == "ios" ? 3u : 4u)
                << platform;
            // rfind from position 0 is a "starts with" test; the rest of the line is left open.
            EXPECT_EQ(run.err.rfind(path + c.log, 0), 0u) << platform << "\n" << run.err;
            EXPECT_EQ(size_t(std::count(run.err.begin(), run.err.end(), '\n')), c.log_lines)
                << run.err;
        }
    }
}

TEST(ExtrasSettings, OnlyTheBadSettingIsSkipped) {
    TempDir dir;
    dir.write("settings.ini",
              "[links]\nfacebook_page_url = javascript:alert(1)\n"
              "twitter_page_url = " +
                  test_twitter + "\n");
    GameRun run = run_game(leave_title(1) + "tap " + facebook.at() + "\ntap " + twitter.at() + "\n",
                           options(dir.file("settings.ini")));
    ASSERT_EQ(run.status, 0) << run.err;
    // leave_title(1) ends in frame 3 and each tap takes two frames, so the second button is
    // released in frame 7.
    EXPECT_EQ(run.with(" url "), std::vector<std::string>{"F7 url \"" + test_twitter + "\""});
    const std::string ini = dir.file("settings.ini");
    EXPECT_EQ(
        run.err,
        ini + ":2: facebook_page_url is not an http(s) address; its button does nothing\n" + ini +
            ": google_play_url is missing from section [links]; its button does nothing\n" + ini +
            ": app_store_url is missing from section [links]; its button does nothing\n");
}
