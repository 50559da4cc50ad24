#include "phone/android_share.h"

#include <string>

namespace phone {

namespace {

// Java strings are UTF-16; NewStringUTF would take only "modified" UTF-8,
// which differs from the real thing for NUL and for characters beyond U+FFFF.
std::u16string to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = 0xFFFD;
        size_t length = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b < 0xF5) {
            length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t value = b & (0x3F >> (length - 1));
            bool valid = i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (valid && value >= least[length] && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF))
                c = value;
            else
                length = 1;
        }
        if (c >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
        i += length;
    }
    return out;
}

bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

bool share_through_activity(JNIEnv* env, jobject activity, std::string_view text) {
    if (!env || !activity) return false;
    jclass type = env->GetObjectClass(activity);
    if (cleared(env) || !type) {
        if (type) env->DeleteLocalRef(type);
        return false;
    }
    bool shown = false;
    jmethodID method = env->GetStaticMethodID(type, "share", "(Ljava/lang/String;)Z");
    if (!cleared(env) && method) {
        const std::u16string chars = to_utf16(text);
        jstring string =
            env->NewString(reinterpret_cast<const jchar*>(chars.data()), jsize(chars.size()));
        if (!cleared(env) && string) {
            const jboolean asked = env->CallStaticBooleanMethod(type, method, string);
            shown = !cleared(env) && asked == JNI_TRUE;
        }
        if (string) env->DeleteLocalRef(string);
    }
    env->DeleteLocalRef(type);
    return shown;
}

}  // namespace phone
