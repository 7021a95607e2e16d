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
    // What a cell drawn w x h is drawn from: the bitmap itself where every drawn pixel's middle
    // falls inside one of its pixels (unscaled, or scaled up a whole number of times), else the
    // cell resampled once to that size by the desktop's rule (drawn pixel i takes pixel
    // floor((i + 1/2) * sw / w)): a browser breaks the ties of other sizes its own way, and some
    // smooth a picture made smaller whatever the context says.
    scaled: null,  // a Map, made at the first scaled draw
    kMaxScaled: 64,
    source: function(index, sx, sy, sw, sh, w, h, keyed) {
      const bitmap = keyed ? tbPictures.keyed[index] : (tbPictures.opaque[index] || tbPictures.keyed[index]);
      if (w % sw === 0 && h % sh === 0) return { image: bitmap, x: sx, y: sy, w: sw, h: sh };
      const key = `${index} ${keyed} ${sx} ${sy} ${sw} ${sh} ${w} ${h}`;
      if (!tbPictures.scaled) tbPictures.scaled = new Map();
      let image = tbPictures.scaled.get(key);
      if (image) {
        tbPictures.scaled.delete(key);  // the most recently used goes last
      } else {
        image = tbPictures.resample(bitmap, sx, sy, sw, sh, w, h);
        if (tbPictures.scaled.size >= tbPictures.kMaxScaled) tbPictures.scaled.delete(tbPictures.scaled.keys().next().value);
      }
      tbPictures.scaled.set(key, image);
      return { image, x: 0, y: 0, w, h };
    },
    canvas: function(width, height) {
      return typeof OffscreenCanvas === "function" ? new OffscreenCanvas(width, height)
        : Object.assign(document.createElement("canvas"), { width, height });
    },
    resample: function(bitmap, sx, sy, sw, sh, w, h) {
      const from = tbPictures.canvas(sw, sh).getContext("2d", { willReadFrequently: true });
      from.drawImage(bitmap, sx, sy, sw, sh, 0, 0, sw, sh);
      const pixels = new Uint32Array(from.getImageData(0, 0, sw, sh).data.buffer);
      const target = tbPictures.canvas(w, h);
      const context = target.getContext("2d");
      const out = context.createImageData(w, h);
      const words = new Uint32Array(out.data.buffer);
      for (let y = 0; y < h; y += 1) {
        const row = Math.floor((y + 0.5) * sh / h) * sw;
        for (let x = 0; x < w; x += 1) words[y * w + x] = pixels[row + Math.floor((x + 0.5) * sw / w)];
      }
      context.putImageData(out, 0, 0);
      return target;
    },
    decode: async function(index, bytes, key) {
      const file = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                           { premultiplyAlpha: "none", colorSpaceConversion: "none" });
      const width = file.width, height = file.height;
      const canvas = tbPictures.canvas(width, height);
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
    const source = tbPictures.source(index, sx, sy, sw, sh, dw, dh, keyed);
    tbVideo.context.drawImage(source.image, source.x, source.y, source.w, source.h, dx, dy, dw, dh);
  },

  // Turned about (cx, cy), the middle of its w x h box, then mirrored in it.
  tb_web_pictures_draw_turned__deps: ["$tbPictures", "$tbVideo"],
  tb_web_pictures_draw_turned: function(index, sx, sy, sw, sh, cx, cy, w, h, angle, mirror, keyed) {
    const source = tbPictures.source(index, sx, sy, sw, sh, w, h, keyed);
    const context = tbVideo.context;
    context.setTransform(1, 0, 0, 1, cx, cy);
    context.rotate(angle);
    if (mirror) context.scale(-1, 1);
    context.drawImage(source.image, source.x, source.y, source.w, source.h, -w / 2, -h / 2, w, h);
    context.setTransform(1, 0, 0, 1, 0, 0);
  },

  tb_web_pictures_close__deps: ["$tbPictures"],
  tb_web_pictures_close: function() {
    for (const bitmap of tbPictures.keyed.concat(tbPictures.opaque)) if (bitmap) bitmap.close();
    tbPictures.keyed = [];
    tbPictures.opaque = [];
    tbPictures.scaled = null;
    tbPictures.closed = true;
  },
});
