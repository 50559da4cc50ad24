#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class AssetSource;
}

namespace extras {

// What each link button opens or shares.
enum class Link { facebook_page, twitter_page, google_play, app_store };

constexpr std::array<Link, 4> all_links{Link::facebook_page, Link::twitter_page, Link::google_play,
                                        Link::app_store};

// The key of a link in section "links" of the settings file.
std::string_view setting_name(Link link);

// True only for an absolute http:// or https:// address with a host name (an
// optional port, no user part) and nothing but the characters a web address
// is written with: no space, no control character, no backslash.
bool is_web_address(std::string_view text);

// The four web addresses of the link buttons, read once at start. Only a
// setting that passes is_web_address is kept; the buttons of the others
// only click.
class LinkSettings {
  public:
    // Reads section "links" of the INI file `file`. Each setting that is
    // skipped, or the whole file, gets one "path:line: message" in `warnings`.
    void load(const rt::AssetSource& files, std::string_view file,
              std::vector<std::string>& warnings);
    // The same, from the file's text; `path` only names it in the warnings.
    void load_text(std::string_view text, const std::string& path,
                   std::vector<std::string>& warnings);

    // The address, or nullptr when the setting was skipped.
    const std::string* address(Link link) const;

  private:
    std::array<std::string, all_links.size()> addresses_;
};

}  // namespace extras
