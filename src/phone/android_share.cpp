/*
 * Hands a text to a static Java method and turns the failures along the way into false. The JNI
 * calls that can throw are followed by cleared(), because most JNI functions must not be called
 * while an exception is pending. The local references made here are released before returning.
 */
#include "phone/android_share.h"

#include <string>

#include "runtime/utf8.h"

namespace phone {

namespace {

// Java strings are UTF-16; NewStringUTF would take only "modified" UTF-8,
// which differs from the real thing for NUL and for characters beyond U+FFFF.
std::u16string to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t c : rt::decode_utf8(text)) {
        // Characters past U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
        // upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
        if (c >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

// True means the last call threw, and its result must not be used.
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
            // The exception check comes first, since the returned value means nothing after a
            // throw.
            shown = !cleared(env) && asked == JNI_TRUE;
        }
        if (string) env->DeleteLocalRef(string);
    }
    env->DeleteLocalRef(type);
    return shown;
}

}  // namespace phone
