// The page's side of the pictures' decoding (picture_decoding.h): the browser decodes a picture's
// file off the main thread and hands its pixels back to tb_picture_decoded.
mergeInto(LibraryManager.library, {
  // The browser decodes the picture off the main thread, exactly (no colour management, no
  // premultiplied alpha); a canvas hands its pixels over.
  tb_page_decode_picture__deps: ["malloc"],
  tb_page_decode_picture: function(index, bytesPointer, size) {
    const file = HEAPU8.slice(bytesPointer, bytesPointer + size);
    createImageBitmap(new Blob([file], { type: "image/png" }),
                      { premultiplyAlpha: "none", colorSpaceConversion: "none" }).then((bitmap) => {
      const canvas = document.createElement("canvas");
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const pointer = _malloc(Math.max(1, pixels.length));
      HEAPU8.set(pixels, pointer);
      _tb_picture_decoded(index, pointer, canvas.width, canvas.height);
    }, (error) => {
      console.warn("tirpa: a picture could not be decoded: " + error);
      _tb_picture_decoded(index, 0, 0, 0);
    });
  },
});
