import android.content.Intent;
import com.titostudio.queharia.QueHariaActivity;
import org.libsdl.app.SDLActivity;

// QueHariaActivity.share against stubs of the few Android classes it uses:
// the chooser of an ACTION_SEND text/plain intent with the text, started on
// the UI thread; false without an activity.
public class ShareTest {
    static int failures = 0;

    static void expect(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    public static void main(String[] args) {
        final String address =
            "https://play.google.com/store/apps/details?id=com.titostudio.queharia";

        SDLActivity.setContextForTest(null);
        expect(!QueHariaActivity.share(address), "no activity: false");

        QueHariaActivity activity = new QueHariaActivity();
        SDLActivity.setContextForTest(activity);
        expect(!QueHariaActivity.share(null), "no text: false");
        expect(QueHariaActivity.share(address), "an activity: true");
        expect(activity.started.isEmpty(), "nothing started off the UI thread");
        expect(activity.onUiThread.size() == 1, "one task for the UI thread");
        activity.onUiThread.get(0).run();
        expect(activity.started.size() == 1, "one activity started");
        Intent chooser = activity.started.get(0);
        expect(Intent.ACTION_CHOOSER.equals(chooser.action), "the system's chooser");
        Intent send = (Intent) chooser.extras.get(Intent.EXTRA_INTENT);
        expect(send != null && Intent.ACTION_SEND.equals(send.action), "of ACTION_SEND");
        expect(send != null && "text/plain".equals(send.type), "text/plain");
        expect(send != null && address.equals(send.extras.get(Intent.EXTRA_TEXT)), "the address as the text");

        activity.noAppToStart = true;
        expect(QueHariaActivity.share(address), "asked again: true");
        try {
            activity.onUiThread.get(1).run();
            expect(true, "no app to share with: no crash");
        } catch (RuntimeException e) {
            expect(false, "no app to share with: no crash");
        }
        System.out.println(failures == 0 ? "Java share: all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
