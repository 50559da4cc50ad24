// JS that SDL's audio calls by name; Emscripten's own SDL port would pull it
// in, so a build from Debian's SDL asks for it here.
mergeInto(LibraryManager.library, {
  web_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  web_sdl_needs: function () {},
});
