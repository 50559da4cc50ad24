#include "extras/extras_kinds.h"

#include "extras/facebook_button.h"
#include "extras/music_toggle.h"
#include "extras/notice.h"
#include "extras/rate_button.h"
#include "extras/share_button.h"
#include "extras/twitter_button.h"
#include "runtime/kind_registry.h"

namespace extras {

void register_extras_kinds(rt::KindRegistry& kinds) {
    kinds.add<MusicToggle>("o_music");
    kinds.add<FacebookButton>("o_facebook");
    kinds.add<TwitterButton>("o_twitter");
    kinds.add<RateButton>("o_rate");
    kinds.add<ShareButton>("o_share");
    kinds.add<Notice>("o_notice");
}

}  // namespace extras
