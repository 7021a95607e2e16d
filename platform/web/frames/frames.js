// The browser's side of the frames (frames.h): the animation frames that tick the game, and what
// the page is (hidden, without focus) as the ticks read it.
mergeInto(LibraryManager.library, {
  $tbFrames: {
    withoutFocus: false,
    changed: false,
    listening: false,
    listen: function() {
      if (tbFrames.listening) return;
      tbFrames.listening = true;
      const changed = () => { tbFrames.changed = true; };
      document.addEventListener("visibilitychange", changed);
      window.addEventListener("resize", changed);
      window.addEventListener("blur", () => { tbFrames.withoutFocus = true; changed(); });
      window.addEventListener("focus", () => { tbFrames.withoutFocus = false; changed(); });
      window.addEventListener("pageshow", changed);
    },
  },

  tb_web_frames_run__deps: ["$tbFrames"],
  tb_web_frames_run: function() {
    const tick = () => {
      if (_tb_web_frames_tick()) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  },

  tb_web_frames_page__deps: ["$tbFrames"],
  tb_web_frames_page: function() {
    tbFrames.listen();
    const page = (document.hidden ? 1 : 0) | (tbFrames.withoutFocus ? 2 : 0) | (tbFrames.changed ? 4 : 0);
    tbFrames.changed = false;
    return page;
  },

  // F11 and Alt+Enter ask the page (Module.tirpa.toggleFullscreen); Esc leaves fullscreen.
  tb_web_frames_fullscreen: function(leave) {
    if (leave) {
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
      return;
    }
    const tirpa = Module.tirpa || {};
    if (tirpa.toggleFullscreen) tirpa.toggleFullscreen();
  },
});
