/*
 * Reads the link addresses from an INI file and keeps those that pass is_web_address. load fetches
 * the file's text and hands it to load_text, which parses it with SimpleIni and scans the same
 * text line by line, since the warnings need line numbers. Both empty the stored addresses first,
 * so a failed load leaves none from an earlier one. Each link is judged by itself: a rejected one
 * adds a warning and leaves its entry empty, which address reports as nullptr.
 */
#include "extras/link_settings.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <optional>

#include "runtime/asset_source.h"
#include "runtime/trim.h"

namespace extras {

namespace {

constexpr std::string_view section = "links";

// Ignores the case of A-Z only. CSimpleIniA looks names up without regard to case, so line_of has
// to match them the same way.
bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool is_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_address_char(char c) {
    return is_alnum(c) ||
           std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Checks each label between dots. The loop runs while start <= size so that a trailing dot is
// caught: for "a." start becomes 2, equal to the size, and the empty last label is refused.
bool is_host(std::string_view host) {
    if (host.empty()) return false;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty()) return false;
        for (char c : label)
            if (!is_alnum(c) && c != '-') return false;
        start = end + 1;
    }
    return true;
}

// Lines as SimpleIni sees them: "\r\n", "\r" and "\n" each end one.
std::vector<std::string_view> split_lines(std::string_view text) {
    // The views point into `text`, which must outlive them. "a\r\nb\n" gives two lines, "a" and
    // "b": the pair "\r\n" is stepped over as one break, and a final break adds no empty line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool is_entry(std::string_view line) {
    return line.find('=') != std::string_view::npos;
}

bool is_blank_or_comment(std::string_view line) {
    return line.empty() || line.front() == ';' || line.front() == '#';
}

// SimpleIni keeps no line numbers: the index of the line it took the key's
// value from (the last one of the section), or -1.
int line_of(const std::vector<std::string_view>& lines, std::string_view key) {
    int found = -1;
    bool in_section = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = rt::trim(lines[i]);
        if (is_blank_or_comment(t)) continue;
        if (t.front() == '[') {
            // A header without its closing bracket is skipped and leaves the current section as it
            // was.
            const size_t close = t.find(']');
            if (close != std::string_view::npos)
                in_section = same_letters(rt::trim(t.substr(1, close - 1)), section);
            continue;
        }
        const size_t eq = t.find('=');
        if (in_section && eq != std::string_view::npos &&
            same_letters(rt::trim(t.substr(0, eq)), key))
            found = int(i);
    }
    return found;
}

}  // namespace

std::string_view setting_name(Link link) {
    switch (link) {
        case Link::facebook_page:
            return "facebook_page_url";
        case Link::twitter_page:
            return "twitter_page_url";
        case Link::google_play:
            return "google_play_url";
        case Link::app_store:
            return "app_store_url";
    }
    return "";
}

bool is_web_address(std::string_view text) {
    size_t rest = 0;
    if (text.size() > 8 && same_letters(text.substr(0, 8), "https://"))
        rest = 8;
    else if (text.size() > 7 && same_letters(text.substr(0, 7), "http://"))
        rest = 7;
    else
        return false;
    if (text.size() > 2000) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!is_address_char(text[i])) return false;
        // The bound is tested first, so a '%' with fewer than two characters after it is refused
        // without reading past the end.
        if (text[i] == '%' && !(i + 2 < text.size() && is_hex(text[i + 1]) && is_hex(text[i + 2])))
            return false;
    }
    // The authority ends at the first '/', '?' or '#'. With "http" as the scheme and "ab:80/x"
    // after it, rest is 7 and end is 12, which leaves "ab:80": port "80", host "ab". An '@' passes
    // is_address_char, as a path may hold one, but here it fails the port or host check.
    const size_t end = text.find_first_of("/?#", rest);
    std::string_view authority =
        text.substr(rest, end == std::string_view::npos ? end : end - rest);
    // A user part ("https://bank.com@evil.com") hides where an address leads.
    if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (c < '0' || c > '9') return false;
        authority = authority.substr(0, colon);
    }
    return is_host(authority);
}

void LinkSettings::load(const rt::AssetSource& files, std::string_view file,
                        std::vector<std::string>& warnings) {
    addresses_ = {};
    const std::string path = files.where(file);
    std::string error;
    const std::optional<std::string> text = files.read(file, rt::max_data_file, error);
    if (!text) {
        warnings.push_back(path + ": cannot read the settings file (" + error +
                           "); the four link buttons do nothing");
        return;
    }
    load_text(*text, path, warnings);
}

void LinkSettings::load_text(std::string_view text, const std::string& path,
                             std::vector<std::string>& warnings) {
    addresses_ = {};
    if (text.find('\0') != std::string_view::npos) {
        warnings.push_back(
            path + ": not a text file (it holds NUL bytes); the four link buttons do nothing");
        return;
    }
    // Drops the UTF-8 byte order mark; otherwise a section header on the first line would not
    // start with '[' for line_of.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    CSimpleIniA ini;
    if (ini.LoadData(text.data(), text.size()) < 0) {
        warnings.push_back(path +
                           ": cannot read the settings file; the four link buttons do nothing");
        return;
    }
    const std::vector<std::string_view> lines = split_lines(text);
    for (Link link : all_links) {
        const std::string key(setting_name(link));
        const char* value = ini.GetValue(std::string(section).c_str(), key.c_str(), nullptr);
        const int line = line_of(lines, key);
        // An empty value is not missing: "key =" yields "" and a line, and is refused further down
        // as no web address.
        if (!value || line < 0) {
            warnings.push_back(path + ": " + key + " is missing from section [" +
                               std::string(section) + "]; its button does nothing");
            continue;
        }
        const std::string where = path + ":" + std::to_string(line + 1) + ": ";
        // SimpleIni ends a value at a line break and drops the stray rest.
        const bool runs_on = size_t(line + 1) < lines.size() &&
                             !is_blank_or_comment(rt::trim(lines[line + 1])) &&
                             rt::trim(lines[line + 1]).front() != '[' && !is_entry(lines[line + 1]);
        // A next line that is not blank, a comment, a header or an entry is taken as the rest of
        // this value. The setting is then refused even if its first part is valid, because that
        // address would be cut short.
        if (runs_on || !is_web_address(value)) {
            warnings.push_back(where + key + " is not an http(s) address" +
                               (runs_on ? " (it runs on into the next line)" : "") +
                               "; its button does nothing");
            continue;
        }
        addresses_[size_t(link)] = value;
    }
}

// is_web_address requires text after the scheme, so a kept address is never empty and "" can mark
// a skipped setting. The pointer refers to this object's own storage, which the next load
// overwrites.
const std::string* LinkSettings::address(Link link) const {
    const std::string& a = addresses_[size_t(link)];
    return a.empty() ? nullptr : &a;
}

}  // namespace extras
