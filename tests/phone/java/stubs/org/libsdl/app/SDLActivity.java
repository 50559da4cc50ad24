package org.libsdl.app;

import android.app.Activity;
import android.content.Context;

// The two members of SDL's SDLActivity that the game's activity uses.
public class SDLActivity extends Activity {
    static Context context;

    public static Context getContext() {
        return context;
    }

    public static void setContextForTest(Context c) {
        context = c;
    }

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
