#pragma once
#include <jni.h>

#include <string_view>

namespace phone {

// Asks the app's activity to open the system's share chooser with the text,
// through its static boolean share(String). False, with nothing left pending
// in the Java VM, when there is no activity, no such method, or it throws.
bool share_through_activity(JNIEnv* env, jobject activity, std::string_view text);

}  // namespace phone
