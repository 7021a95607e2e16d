// The browser's side of the pictures (pictures.h): the browser decodes each file off the page's
// thread, exactly (no colour management, no premultiplied alpha), the colour key is applied once
// to its pixels, and the picture is kept as bitmaps the context draws without smoothing: keyed
// (keyed pixels left out, the file's own transparency kept) and, for a picture that has any
// see-through pixel, opaque (every pixel in its own colour, as a picture drawn without
// transparency shows).
mergeInto(LibraryManager.library, {
  $tbPictures: {
    keyed: [],   // by picture: ImageBitmap, or undefined
    opaque: [],  // by picture: ImageBitmap for the opaque draw where it differs
    closed: false,
    // Keyed pixels keep their colour and lose their alpha; true when every pixel is opaque after.
    // A pixel at a time as one little-endian word (0xAABBGGRR): the title picture is 307,200 of them.
    applyKey: function(data, key) {
      const words = new Uint32Array(data.buffer, data.byteOffset, data.length >> 2);
      const rgb = key >= 0 ? (((key & 255) << 16) | (key & 0xff00) | ((key >> 16) & 255)) : -1;
      let opaque = true;
      for (let i = 0; i < words.length; i += 1) {
        let word = words[i];
        if ((word & 0xffffff) === rgb) words[i] = word = word & 0xffffff;
        if (word >>> 24 !== 255) opaque = false;
      }
      return opaque;
    },
    decode: async function(index, bytes, key) {
      const file = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                           { premultiplyAlpha: "none", colorSpaceConversion: "none" });
      const width = file.width, height = file.height;
      const canvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(width, height)
        : Object.assign(document.createElement("canvas"), { width, height });
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(file, 0, 0);
      file.close();
      const pixels = context.getImageData(0, 0, width, height);
      const opaque = tbPictures.applyKey(pixels.data, key);
      const keyed = await createImageBitmap(pixels);
      let solid;
      if (!opaque) {
        const words = new Uint32Array(pixels.data.buffer, pixels.data.byteOffset, pixels.data.length >> 2);
        for (let i = 0; i < words.length; i += 1) words[i] |= 0xff000000;
        solid = await createImageBitmap(pixels);
      }
      return { keyed, solid, width, height, opaque };
    },
  },

  tb_web_pictures_decode__deps: ["$tbPictures", "$tbFiles"],
  tb_web_pictures_decode: function(index, key) {
    const bytes = tbFiles.arriving;
    tbPictures.decode(index, bytes, key).then((picture) => {
      if (tbPictures.closed) return;
      tbPictures.keyed[index] = picture.keyed;
      if (picture.solid) tbPictures.opaque[index] = picture.solid;
      _tb_web_pictures_decoded(index, picture.width, picture.height, picture.opaque ? 1 : 0);
    }, (error) => {
      console.warn("tirpa: a picture could not be decoded: " + error);
      if (!tbPictures.closed) _tb_web_pictures_decoded(index, 0, 0, 0);
    });
  },

  tb_web_pictures_draw__deps: ["$tbPictures", "$tbVideo"],
  tb_web_pictures_draw: function(index, sx, sy, sw, sh, dx, dy, dw, dh, keyed) {
    const bitmap = keyed ? tbPictures.keyed[index] : (tbPictures.opaque[index] || tbPictures.keyed[index]);
    tbVideo.context.drawImage(bitmap, sx, sy, sw, sh, dx, dy, dw, dh);
  },

  // Turned about (cx, cy), the middle of its w x h box, then mirrored in it.
  tb_web_pictures_draw_turned__deps: ["$tbPictures", "$tbVideo"],
  tb_web_pictures_draw_turned: function(index, sx, sy, sw, sh, cx, cy, w, h, angle, mirror, keyed) {
    const bitmap = keyed ? tbPictures.keyed[index] : (tbPictures.opaque[index] || tbPictures.keyed[index]);
    const context = tbVideo.context;
    context.setTransform(1, 0, 0, 1, cx, cy);
    context.rotate(angle);
    if (mirror) context.scale(-1, 1);
    context.drawImage(bitmap, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
    context.setTransform(1, 0, 0, 1, 0, 0);
  },

  tb_web_pictures_close__deps: ["$tbPictures"],
  tb_web_pictures_close: function() {
    for (const bitmap of tbPictures.keyed.concat(tbPictures.opaque)) if (bitmap) bitmap.close();
    tbPictures.keyed = [];
    tbPictures.opaque = [];
    tbPictures.closed = true;
  },
});
