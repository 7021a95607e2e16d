// The decoder's worker (run before the program's own code, as Emscripten's --pre-js): a file's
// bytes come in, its samples go back, a Float32Array a channel, handed over without a copy. The
// samples are read out of the program's memory a chunk at a time, so its memory holds the file
// and one chunk, never the whole sound.
//
//   in:  { id, bytes: ArrayBuffer }
//   out: { id, rate, length, channels: [Float32Array] } or { id, error }; { broken } if the
//        decoder itself could not start
var tbWaiting = [];
var tbReady = false;
var kChunkFrames = 16384;
var kMaxSeconds = 600;  // the program's own check refuses longer sounds

Module["onRuntimeInitialized"] = function () {
  tbReady = true;
  tbWaiting.splice(0).forEach(tbDecode);
};
Module["onAbort"] = function (what) {
  postMessage({ broken: String(what) });
};

onmessage = function (event) {
  if (tbReady) tbDecode(event.data);
  else tbWaiting.push(event.data);
};

function tbDecode(job) {
  var bytes = new Uint8Array(job.bytes);
  var data = _malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, data);
  var file = _tb_vorbis_open(data, bytes.length);
  if (!file) {
    _free(data);
    postMessage({ id: job.id, error: "not an Ogg Vorbis file" });
    return;
  }
  var count = _tb_vorbis_channels(file);
  var rate = _tb_vorbis_rate(file);
  var limit = kMaxSeconds * rate;
  var claimed = _tb_vorbis_length(file) >>> 0;
  var capacity = Math.min(Math.max(claimed, kChunkFrames), limit);
  var channels = [];
  for (var c = 0; c < count; c++) channels.push(new Float32Array(capacity));
  var out = _malloc(kChunkFrames * count * 4);
  var length = 0;
  for (;;) {
    var got = _tb_vorbis_read(file, out, kChunkFrames);
    if (got <= 0) break;
    if (length + got > capacity) {
      // The last page claimed less than there is: more room, up to what any sound may last.
      if (length + got > limit) break;
      capacity = Math.min(Math.max(capacity * 2, length + got), limit);
      channels = channels.map(function (old) {
        var grown = new Float32Array(capacity);
        grown.set(old.subarray(0, length));
        return grown;
      });
    }
    for (var k = 0; k < count; k++) {
      var from = (out >> 2) + k * kChunkFrames;
      channels[k].set(HEAPF32.subarray(from, from + got), length);
    }
    length += got;
  }
  // The last block is decoded whole; the stream ends where its last page says.
  if (claimed > 0 && length > claimed) length = claimed;
  _free(out);
  _tb_vorbis_close(file);
  _free(data);
  postMessage({ id: job.id, rate: rate, length: length, channels: channels },
              channels.map(function (samples) { return samples.buffer; }));
}
