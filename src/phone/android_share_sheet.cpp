#include <SDL.h>
#include <SDL_system.h>

#include "phone/android_share.h"
#include "phone/share_sheet.h"

namespace phone {

// A phone has no popover: the chooser covers the screen, so `from` goes unused.
bool show_share_sheet(SDL_Window*, std::string_view text, const WindowRect&) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    const bool shown = share_through_activity(env, activity, text);
    if (env && activity) env->DeleteLocalRef(activity);
    return shown;
}

}  // namespace phone
