// The browser's side of the text (text.h). The page's font is loaded once as a FontFace; until it
// has come a text draws nothing, as a picture still on its way. Letters are placed as the desktop
// places them: the text's top at the font's ascent above the baseline, no kerning (a fixed-pitch
// face lines the head-up display's labels up in columns).
mergeInto(LibraryManager.library, {
  $tbText: {
    kFamily: "tirpa-text",
    kFile: "font/default.ttf",
    family: null,   // the family the fonts use once the font has come (or failed)
    fonts: [],
    face: function(font) {
      return (font.face ? `"${font.face}", ` : "") + tbText.family;
    },
    // The font's CSS and its ascent in pixels, once the family is known.
    settle: function(font) {
      const context = tbVideo.context;
      font.css = `${font.italic ? "italic " : ""}${font.bold ? "bold " : ""}${font.size}px ${tbText.face(font)}`;
      context.font = font.css;
      const metrics = context.measureText("A");
      const ascent = metrics.fontBoundingBoxAscent;
      font.ascent = Number.isFinite(ascent) ? Math.round(ascent) : Math.round(font.size * 0.86);
    },
  },

  tb_web_text_open__deps: ["$tbText", "$tbVideo"],
  tb_web_text_open: function() {
    const settled = (family) => {
      tbText.family = family;
      for (const font of tbText.fonts) tbText.settle(font);
    };
    try {
      const face = new FontFace(tbText.kFamily, `url("${new URL(tbText.kFile, document.baseURI)}")`);
      face.load().then(() => {
        document.fonts.add(face);
        settled(tbText.kFamily);
      }, (error) => {
        console.warn("tirpa: the font could not be loaded: " + error);
        settled("monospace");
      });
    } catch (error) {
      settled("monospace");
    }
  },

  tb_web_text_settled__deps: ["$tbText"],
  tb_web_text_settled: function() { return tbText.family !== null ? 1 : 0; },

  tb_web_text_font__deps: ["$tbText"],
  tb_web_text_font: function(index, face, size, bold, italic) {
    const font = { face: UTF8ToString(face).replace(/["\\]/g, ""), size, bold, italic, css: null, ascent: 0 };
    tbText.fonts[index] = font;
    if (tbText.family !== null) tbText.settle(font);
  },

  tb_web_text_draw__deps: ["$tbText", "$tbVideo"],
  tb_web_text_draw: function(index, textPointer, x, y, colour, edge) {
    const font = tbText.fonts[index];
    if (!font || !font.css) return;
    const context = tbVideo.context;
    context.font = font.css;  // every time: a context the browser gave back has lost its state
    context.textBaseline = "alphabetic";
    context.fontKerning = "none";
    const text = UTF8ToString(textPointer);
    const baseline = y + font.ascent;
    const css = (c) => `rgb(${(c >> 16) & 255},${(c >> 8) & 255},${c & 255})`;
    if (edge) {
      context.fillStyle = css(edge);
      for (let dy = -1; dy <= 1; dy += 1)
        for (let dx = -1; dx <= 1; dx += 1)
          if (dx || dy) context.fillText(text, x + dx, baseline + dy);
    }
    context.fillStyle = css(colour);
    context.fillText(text, x, baseline);
  },

  tb_web_text_close__deps: ["$tbText"],
  tb_web_text_close: function() {
    tbText.fonts = [];
  },
});
