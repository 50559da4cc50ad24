package android.app;

import android.content.Context;
import android.content.Intent;
import java.util.ArrayList;
import java.util.List;

public class Activity extends Context {
    public final List<Intent> started = new ArrayList<>();
    public final List<Runnable> onUiThread = new ArrayList<>();
    public boolean noAppToStart = false;

    public void runOnUiThread(Runnable action) {
        onUiThread.add(action);
    }

    @Override
    public void startActivity(Intent intent) {
        if (noAppToStart) throw new android.content.ActivityNotFoundException("none");
        started.add(intent);
    }
}
