// The page's side of the files (late_files.h). Requests are fetched in the order the game made
// them, two at a time, once the first frame is on the screen; one the game wants meanwhile goes
// first. The page's first files (Module.tirpa.firstFiles: its poster) are fetched at once. When
// every file has come, or failed, the page hears "tirpa-files" (its service worker waits for it,
// so as not to fetch them twice).
mergeInto(LibraryManager.library, {
  $tbFiles: {
    queue: [],
    active: 0,
    started: false,
    closed: false,
    outstanding: 0,
    kMaxActive: 2,
    arriving: null,  // the bytes of the file being delivered, while the program takes them
    finishOne: function() {
      tbFiles.outstanding -= 1;
      if (tbFiles.outstanding === 0 && tbFiles.started) window.dispatchEvent(new Event("tirpa-files"));
    },
    fetchFile: function(request) {
      tbFiles.active += 1;
      const url = new URL(request.path, document.baseURI);
      // The page's poster has just been fetched for the page itself: its copy serves without a
      // second round trip.
      fetch(url, request.first ? { cache: "force-cache" } : {}).then((response) => {
        if (!response.ok) throw new Error(request.path + ": HTTP " + response.status);
        return response.arrayBuffer();
      }).then((buffer) => tbFiles.deliver(request, new Uint8Array(buffer)), (error) => {
        console.warn("tirpa: " + request.path + " could not be fetched: " + error);
        tbFiles.deliver(request, null);
      }).finally(() => {
        tbFiles.active -= 1;
        tbFiles.pump();
        tbFiles.finishOne();
      });
    },
    deliver: function(request, bytes) {
      if (tbFiles.closed) return;
      let pointer = 0;
      if (bytes) {
        pointer = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, pointer);
      }
      tbFiles.arriving = bytes;
      try {
        _tb_web_files_arrived(request.kind, request.index, pointer, bytes ? bytes.length : 0);
      } finally {
        tbFiles.arriving = null;
        if (pointer) _free(pointer);
      }
    },
    pump: function() {
      while (tbFiles.started && tbFiles.active < tbFiles.kMaxActive && tbFiles.queue.length > 0)
        tbFiles.fetchFile(tbFiles.queue.shift());
    },
  },

  tb_web_files_request__deps: ["$tbFiles", "malloc", "free"],
  tb_web_files_request: function(kind, index, pathPointer) {
    const path = UTF8ToString(pathPointer);
    const first = ((Module.tirpa && Module.tirpa.firstFiles) || []).includes(path);
    const request = { kind, index, path, first };
    tbFiles.outstanding += 1;
    if (first) tbFiles.fetchFile(request);
    else tbFiles.queue.push(request);
    return first ? 1 : 0;
  },

  tb_web_files_hurry__deps: ["$tbFiles"],
  tb_web_files_hurry: function(kind, index) {
    const at = tbFiles.queue.findIndex((r) => r.kind === kind && r.index === index);
    if (at > 0) tbFiles.queue.unshift(tbFiles.queue.splice(at, 1)[0]);
  },

  tb_web_files_start__deps: ["$tbFiles"],
  tb_web_files_start: function() {
    tbFiles.started = true;
    if (tbFiles.outstanding === 0) window.dispatchEvent(new Event("tirpa-files"));
    tbFiles.pump();
  },

  tb_web_files_close__deps: ["$tbFiles"],
  tb_web_files_close: function() {
    tbFiles.closed = true;
    tbFiles.queue = [];
  },
});
