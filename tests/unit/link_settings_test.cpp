/*
 * Feeds addresses and settings texts to the link settings and checks which buttons get an address
 * and how the others are reported. One test calls the address check alone, two pass a text in
 * memory to load_text, and the last writes real files and goes through load. Both loaders append
 * their messages to a vector the caller owns, and address() then gives a pointer to the accepted
 * text, or null for a link that was skipped. The tests share no state, since a new LinkSettings is
 * built for each text or file.
 */
#include "extras/link_settings.h"
#include "sdl/asset_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using extras::is_web_address;
using extras::Link;
using extras::LinkSettings;

struct AddressCase {
    const char* text;
    bool web;
};

TEST(LinkSettings, OnlyAbsoluteHttpAddressesWithAHostPass) {
    const AddressCase cases[] = {
        {"https://play.google.com/store/apps/details?id=com.titostudio.queharia", true},
        {"https://apps.apple.com/es/app/que-haria-tito/id0000000000", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/", true},
        {"https://example.com:8080/a%20b?q=1&r=(2)#top", true},
        {"https://medium.com/@titostudio", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host/x", false},
        {"www.example.com", false},
        {"//example.com/x", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {"https://example.com/\rx", false},
        {"https://example.com/\tx", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com\\@evil.com", false},
        {"https://bank.com@evil.com/", false},
        {"https://user:pw@example.com", false},
        {"https://example.com:/x", false},
        {"https://example.com:80a/x", false},
        {"https://example..com", false},
        {"https://.example.com", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://\"example.com\"", false},
        {"https://example.com/<script>", false},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it.
    for (const AddressCase& c : cases)
        EXPECT_EQ(is_web_address(c.text), c.web) << '"' << c.text << '"';
}

TEST(LinkSettings, ReadsTheFourAddressesOfSectionLinks) {
    LinkSettings s;
    std::vector<std::string> warnings;
    // The same key stands first in [other] with a different address, so a reader that ignored
    // sections would take that one or warn. The second key has capitals and no spaces round its
    // equals sign. Lines end in \r\n, and a \r left on a value would break the exact comparisons
    // below.
    s.load_text(
        "; comment\r\n[other]\r\nfacebook_page_url = https://wrong.example\r\n[links]\r\n"
        "facebook_page_url = https://www.facebook.com/titostudio\r\n"
        "Twitter_Page_URL=https://twitter.com/titostudio\r\n"
        "google_play_url = "
        "https://play.google.com/store/apps/details?id=com.titostudio.queharia\r\n"
        "app_store_url = https://apps.apple.com/es/app/x/id1\r\n",
        "settings.ini", warnings);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // ASSERT, because the next line dereferences the pointer and a null one would crash the whole
    // test program.
    ASSERT_TRUE(s.address(Link::facebook_page));
    EXPECT_EQ(*s.address(Link::facebook_page), "https://www.facebook.com/titostudio");
    ASSERT_TRUE(s.address(Link::twitter_page));
    EXPECT_EQ(*s.address(Link::twitter_page), "https://twitter.com/titostudio");
    ASSERT_TRUE(s.address(Link::google_play));
    ASSERT_TRUE(s.address(Link::app_store));
}

struct FileCase {
    const char* name;
    const char* text;
    const char* warning;  // the one warning, about facebook_page_url
};

// Each case spoils facebook_page_url alone. The other three settings are good and are added after
// the case's text, so exactly one warning is due and the other buttons must go on working.
TEST(LinkSettings, ASkippedSettingGetsOneLineThatNamesItsLine) {
    const std::string rest =
        "twitter_page_url = https://twitter.com/t\n"
        "google_play_url = https://play.google.com/x\n"
        "app_store_url = https://apps.apple.com/es/app/x/id1\n";
    const FileCase cases[] = {
        {"not http", "[links]\nfacebook_page_url = file:///etc/passwd\n",
         "settings.ini:2: facebook_page_url is not an http(s) address; its button does nothing"},
        {"empty", "[links]\n\nfacebook_page_url =\n",
         "settings.ini:3: facebook_page_url is not an http(s) address; its button does nothing"},
        {"broken line", "[links]\nfacebook_page_url = https://www.face\nbook.com/t\n",
         "settings.ini:2: facebook_page_url is not an http(s) address (it runs on into the next "
         "line); its button does nothing"},
        {"bare carriage return", "[links]\nfacebook_page_url = https://a.com/\rjavascript:x()\n",
         "settings.ini:2: facebook_page_url is not an http(s) address (it runs on into the next "
         "line); its button does nothing"},
        {"last one counts", "[links]\nfacebook_page_url = https://a.com\nfacebook_page_url = a\n",
         "settings.ini:3: facebook_page_url is not an http(s) address; its button does nothing"},
        {"missing", "[links]\n",
         "settings.ini: facebook_page_url is missing from section [links]; its button does "
         "nothing"},
        {"other section", "[link]\nfacebook_page_url = https://a.com\n[links]\n",
         "settings.ini: facebook_page_url is missing from section [links]; its button does "
         "nothing"},
    };
    for (const FileCase& c : cases) {
        LinkSettings s;
        std::vector<std::string> warnings;
        // This opens [links] a second time in most cases. The second header must add to what the
        // first one gave and not reset it, or the warnings would say "missing" where they should
        // name a line.
        s.load_text(std::string(c.text) + "[links]\n" + rest, "settings.ini", warnings);
        // Guards warnings[0] below; a failure here ends the test, not just this case.
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_EQ(warnings[0], c.warning) << c.name;
        EXPECT_EQ(s.address(Link::facebook_page), nullptr) << c.name;
        EXPECT_NE(s.address(Link::twitter_page), nullptr) << c.name;
    }
}

TEST(LinkSettings, AFileThatCannotBeReadSkipsAllFourWithOneLine) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("link_settings_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // "\x7f" is a literal of its own because a hex escape takes as many hex digits as follow, and
    // the E of "ELF" is one.
    const char binary[] =
        "\x7f"
        "ELF\0\x01[links]\nfacebook_page_url = https://a.com\n";
    // The length is passed because the text holds a NUL, where a string built from the pointer
    // alone would end; the 1 taken off is the literal's own terminator. The unnamed stream closes
    // at the end of the statement, so the file is complete before load reads it.
    std::ofstream((dir / "binary.ini").string(), std::ios::binary)
        << std::string(binary, sizeof binary - 1);
    struct Case {
        std::string path;
        std::string warning;
    };
    // The first warning stops at the bracket, so the reason given for a missing file is left open.
    const Case cases[] = {
        {(dir / "missing.ini").string(), "cannot read the settings file ("},
        {dir.string(), "cannot read the settings file (not a file)"},
        {(dir / "binary.ini").string(), "not a text file (it holds NUL bytes)"},
    };
    for (const Case& c : cases) {
        LinkSettings s;
        std::vector<std::string> warnings;
        const sdl::AssetFiles named_as_given("");
        s.load(named_as_given, c.path, warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.path;
        // rfind from position 0 can match only at the start, which makes this a "begins with"
        // test.
        EXPECT_EQ(warnings[0].rfind(c.path + ": " + c.warning, 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("the four link buttons do nothing"), std::string::npos);
        for (Link link : extras::all_links) EXPECT_EQ(s.address(link), nullptr) << c.path;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
