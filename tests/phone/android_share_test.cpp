// The game's half of the Android share call, run against a Java VM of our own
// that answers the few JNI calls it makes and keeps count of what it is handed.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "phone/android_share.h"

namespace {

// A test sets the answers after construction and before the call, then reads what was recorded.
// The functions in the table are lambdas without captures, as plain C function pointers must be,
// so they reach this object through current; one FakeJava at a time can be in use.
struct FakeJava {
    // What the activity's class does.
    bool has_class = true;
    bool has_method = true;
    bool throws = false;
    jboolean answer = JNI_TRUE;

    // What the game did.
    std::string name, signature;
    // Kept as UTF-16 units, the form NewString takes, so a test compares exactly what Java would
    // get.
    std::u16string shared;
    int calls = 0;
    // References handed out less those given back: the class adds one, the string another, and
    // each DeleteLocalRef takes one away. It has to end at 0.
    int live_refs = 0;
    // Stands for the exception a real VM holds until native code clears it.
    bool pending = false;

    // Zeroed, so an entry the constructor does not fill stays null, and a call to any other JNI
    // function crashes the test instead of passing unnoticed.
    JNINativeInterface_ table{};
    JNIEnv env{};
    // Their values are not used; their addresses serve as distinct, non-null handles.
    int class_handle = 0, string_handle = 0, method_handle = 0;

    static inline FakeJava* current = nullptr;

    FakeJava() {
        current = this;
        env.functions = &table;
        // As in JNI, a failed lookup returns null and also leaves an exception pending, so the
        // caller has both to stop and to clear it.
        table.GetObjectClass = [](JNIEnv*, jobject) -> jclass {
            if (!current->has_class) {
                current->pending = true;
                return nullptr;
            }
            ++current->live_refs;
            return reinterpret_cast<jclass>(&current->class_handle);
        };
        // Name and signature are noted before the failure branch, so they can be checked even when
        // the method is missing. A method ID is no local reference and leaves live_refs alone.
        table.GetStaticMethodID = [](JNIEnv*, jclass, const char* name,
                                     const char* signature) -> jmethodID {
            current->name = name;
            current->signature = signature;
            if (!current->has_method) {
                current->pending = true;  // NoSuchMethodError
                return nullptr;
            }
            return reinterpret_cast<jmethodID>(&current->method_handle);
        };
        table.NewString = [](JNIEnv*, const jchar* chars, jsize length) -> jstring {
            // The length is what ends the text, not a zero unit, so an embedded U+0000 is kept.
            current->shared.assign(reinterpret_cast<const char16_t*>(chars), size_t(length));
            ++current->live_refs;
            return reinterpret_cast<jstring>(&current->string_handle);
        };
        // The C++ wrapper CallStaticBooleanMethod packs its arguments into a va_list and calls
        // this V entry, so this is the one to fill. The argument has to be the very handle
        // NewString returned.
        table.CallStaticBooleanMethodV = [](JNIEnv*, jclass, jmethodID, va_list args) -> jboolean {
            ++current->calls;
            EXPECT_EQ(va_arg(args, jstring), reinterpret_cast<jstring>(&current->string_handle));
            if (current->throws) {
                current->pending = true;
                return JNI_FALSE;
            }
            return current->answer;
        };
        table.ExceptionCheck = [](JNIEnv*) -> jboolean { return current->pending; };
        table.ExceptionClear = [](JNIEnv*) { current->pending = false; };
        table.DeleteLocalRef = [](JNIEnv*, jobject) { --current->live_refs; };
    }
    ~FakeJava() { current = nullptr; }
    // A copy's env would still point to the table of the original, and current would not follow
    // the copy.
    FakeJava(const FakeJava&) = delete;
    FakeJava& operator=(const FakeJava&) = delete;
};

// The fake does not look into the activity; it needs just a non-null pointer.
int activity_handle;
jobject activity() {
    return reinterpret_cast<jobject>(&activity_handle);
}

const std::string address = "https://play.google.com/store/apps/details?id=com.titostudio.queharia";

// The first four values set up the fake; shown is the result the game must return, and called
// tells whether Java's method is reached at all.
struct Case {
    const char* what;
    bool has_class, has_method, throws;
    jboolean answer;
    bool shown, called;
};

TEST(AndroidShare, AsksTheActivityAndLeavesTheVmClean) {
    // The throwing row keeps the answer at JNI_TRUE but expects false, since a call that ended in
    // an exception has no usable result. In the last two rows the lookup fails, so the method is
    // not called.
    const Case cases[] = {
        {"the chooser is asked for", true, true, false, JNI_TRUE, true, true},
        {"the activity cannot show it", true, true, false, JNI_FALSE, false, true},
        {"share throws", true, true, true, JNI_TRUE, false, true},
        {"the activity has no share method", true, false, false, JNI_TRUE, false, false},
        {"the activity's class cannot be had", false, true, false, JNI_TRUE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fake for each row starts the counts at zero and the strings empty.
        FakeJava java;
        java.has_class = c.has_class;
        java.has_method = c.has_method;
        java.throws = c.throws;
        java.answer = c.answer;
        EXPECT_EQ(phone::share_through_activity(&java.env, activity(), address), c.shown);
        EXPECT_EQ(java.calls, c.called ? 1 : 0);
        EXPECT_FALSE(java.pending) << "an exception left pending would abort the next JNI call";
        EXPECT_EQ(java.live_refs, 0) << "local references leak into the game's thread";
        // Without a class the method is not looked up, and both strings stay empty.
        if (c.has_class) {
            EXPECT_EQ(java.name, "share");
            EXPECT_EQ(java.signature, "(Ljava/lang/String;)Z");
        }
        if (c.called) {
            EXPECT_EQ(java.shared,
                      u"https://play.google.com/store/apps/details?id=com.titostudio.queharia");
        }
    }
}

TEST(AndroidShare, HandsJavaTheTextAsUtf16) {
    // U+1F600 must arrive as the two units D83D DE00. Bad input gives U+FFFD: one for the cut-off
    // C3, but one for each of the three bytes E0 80 AF, as no part of them begins a valid
    // character. The literal with FF is split in two because the hex escape would otherwise take
    // in the b that follows.
    const struct {
        std::string text;
        std::u16string java;
    } cases[] = {
        {"¿Qué haría Tito?", u"¿Qué haría Tito?"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},                   // beyond U+FFFF: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // modified UTF-8 cannot say this
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},                                    // not UTF-8
        {"\xC3", u"\uFFFD"},                      // cut short
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a lone surrogate
        {"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeJava java;
        // The fake's defaults let the call succeed, so even bad or empty text has to be shared and
        // not refused.
        EXPECT_TRUE(phone::share_through_activity(&java.env, activity(), c.text));
        EXPECT_EQ(java.shared, c.java);
    }
}

// Each pointer is null in turn while the other is good, so one check cannot cover for the other.
TEST(AndroidShare, WithoutAVmOrAnActivityNothingIsCalled) {
    FakeJava java;
    EXPECT_FALSE(phone::share_through_activity(nullptr, activity(), address));
    EXPECT_FALSE(phone::share_through_activity(&java.env, nullptr, address));
    EXPECT_EQ(java.calls, 0);
    EXPECT_EQ(java.live_refs, 0);
}

}  // namespace
