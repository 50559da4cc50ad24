package com.titostudio.queharia;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.util.Log;

import org.libsdl.app.SDLActivity;

public class QueHariaActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL2_image, SDL2_ttf and SDL2_mixer are linked into libmain.so.
        return new String[] {"SDL2", "main"};
    }

    // The system's share chooser with the text, called by the game through
    // JNI from its own thread; false when there is no activity to show it.
    public static boolean share(final String text) {
        final Context context = getContext();
        if (!(context instanceof Activity) || text == null) return false;
        final Activity activity = (Activity) context;
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Intent send = new Intent(Intent.ACTION_SEND);
                send.setType("text/plain");
                send.putExtra(Intent.EXTRA_TEXT, text);
                try {
                    activity.startActivity(Intent.createChooser(send, null));
                } catch (ActivityNotFoundException e) {
                    Log.w("queharia", "no app to share with", e);
                }
            }
        });
        return true;
    }
}
