// The canvas's side of the video part (video.h): the page's <canvas> (Module.canvas) is the back
// buffer, drawn with its 2D context, unsmoothed. A context the browser takes away (its GPU process
// went) comes back cleared: a running game paints its next frame anyway, a paused one gets its
// kept frame back.
mergeInto(LibraryManager.library, {
  $tbVideo: {
    canvas: null,
    context: null,
    kept: null,  // the paused frame's pixels
    paused: false,
    restored: function() {
      tbVideo.context.imageSmoothingEnabled = false;
      if (tbVideo.paused) _tb_web_video_repaint();
    },
  },

  tb_web_video_open__deps: ["$tbVideo"],
  tb_web_video_open: function(width, height) {
    const canvas = Module.canvas;
    const context = canvas && canvas.getContext && canvas.getContext("2d", { alpha: false });
    if (!context) return 0;
    Module.tirpa = Module.tirpa || {};
    Module.tirpa.presented = 0;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    tbVideo.canvas = canvas;
    tbVideo.context = context;
    context.imageSmoothingEnabled = false;
    canvas.addEventListener("contextrestored", tbVideo.restored);
    return 1;
  },

  tb_web_video_close__deps: ["$tbVideo"],
  tb_web_video_close: function() {
    if (tbVideo.canvas) tbVideo.canvas.removeEventListener("contextrestored", tbVideo.restored);
    tbVideo.canvas = tbVideo.context = tbVideo.kept = null;
  },

  tb_web_video_fill__deps: ["$tbVideo"],
  tb_web_video_fill: function(x, y, w, h, red, green, blue, alpha) {
    const context = tbVideo.context;
    context.fillStyle = alpha === 255 ? `rgb(${red},${green},${blue})` : `rgba(${red},${green},${blue},${alpha / 255})`;
    context.fillRect(x, y, w, h);
  },

  tb_web_video_keep__deps: ["$tbVideo"],
  tb_web_video_keep: function() {
    const canvas = tbVideo.canvas;
    tbVideo.kept = tbVideo.context.getImageData(0, 0, canvas.width, canvas.height);
    tbVideo.paused = true;
  },

  tb_web_video_show_kept__deps: ["$tbVideo"],
  tb_web_video_show_kept: function() {
    if (tbVideo.kept) tbVideo.context.putImageData(tbVideo.kept, 0, 0);
  },

  // The frame is drawn: the browser shows it when this animation frame ends.
  tb_web_video_present__deps: ["$tbVideo"],
  tb_web_video_present: function() {
    tbVideo.paused = false;
    tbVideo.kept = null;
    const tirpa = Module.tirpa;
    tirpa.presented += 1;
    if (tirpa.onPresent) tirpa.onPresent(tirpa.presented);
    return tirpa.presented;
  },
});
