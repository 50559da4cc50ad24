package android.content;

// Only what QueHariaActivity touches, so its Java compiles and runs here.
public abstract class Context {
    public abstract void startActivity(Intent intent);
}
