/*
 * Enters the extras in the kind registry: the music toggle and the notice as classes of their own,
 * and four buttons that share the class LinkButton and differ only in the constant configuration
 * each is bound to.
 */
#include "extras/extras_kinds.h"

#include <memory>

#include "extras/link_button.h"
#include "extras/music_toggle.h"
#include "extras/notice.h"
#include "flow/interface_texts.h"
#include "flow/names.h"
#include "flow/spoken_texts.h"
#include "runtime/kind_registry.h"

namespace extras {

namespace {

// o_facebook and o_twitter open the maker's pages; o_rate the game's page in
// the platform's store; o_share hands the Google Play address to the share
// sheet, and there is none on iOS.
constexpr LinkButtonConfig facebook{.picture = flow::pictures::facebook,
                                    .label = flow::facebook_label,
                                    .target = Link::facebook_page,
                                    .ios_target = Link::facebook_page};
constexpr LinkButtonConfig twitter{.picture = flow::pictures::twitter,
                                   .label = flow::twitter_label,
                                   .target = Link::twitter_page,
                                   .ios_target = Link::twitter_page};
constexpr LinkButtonConfig rate{.picture = flow::pictures::rate,
                                .caption = flow::rate_caption,
                                .label = flow::rate_label,
                                .target = Link::google_play,
                                .ios_target = Link::app_store};
// LinkButton::on_create removes this button on iOS, so its ios_target is never acted on. Elsewhere
// shares sends the address to Links::share instead of open_url, and a clipboard result creates the
// notice registered below.
constexpr LinkButtonConfig share{.picture = flow::pictures::share,
                                 .caption = flow::share_caption,
                                 .label = flow::share_label,
                                 .target = Link::google_play,
                                 .ios_target = Link::google_play,
                                 .shares = true,
                                 .on_ios = false};

// The lambda captures config by reference, and each LinkButton it makes keeps that reference too.
// A config passed here must therefore outlive the registry's factories and the buttons; the
// constants above do, having static storage, while a temporary would dangle.
void add_link_button(rt::KindRegistry& kinds, std::string name, const LinkButtonConfig& config) {
    kinds.add(std::move(name), [&config] { return std::make_unique<LinkButton>(config); });
}

}  // namespace

void register_extras_kinds(rt::KindRegistry& kinds) {
    kinds.add<MusicToggle>(flow::kinds::music);
    add_link_button(kinds, flow::kinds::facebook, facebook);
    add_link_button(kinds, flow::kinds::twitter, twitter);
    add_link_button(kinds, flow::kinds::rate, rate);
    add_link_button(kinds, flow::kinds::share, share);
    kinds.add<Notice>(flow::kinds::notice);
}

}  // namespace extras
