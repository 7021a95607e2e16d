// The page's side of the files that come after the first frame (late_files.h). Requests are
// fetched in the order the game made them, two at a time, once the first frame is on the screen;
// one the game asks for meanwhile goes first. Files the page itself shows before the game
// (Module.tbFirstFiles: its poster) are fetched at once. When every file has come, or failed, the
// page hears "tirpa-files" (the service worker waits for it, so as not to fetch them twice).
mergeInto(LibraryManager.library, {
  $tbLate: {
    queue: [],
    active: 0,
    started: false,
    outstanding: 0,
    kMaxActive: 2,
    finishOne: function() {
      tbLate.outstanding -= 1;
      if (tbLate.outstanding === 0 && tbLate.started) window.dispatchEvent(new Event("tirpa-files"));
    },
    fetchFile: function(request) {
      tbLate.active += 1;
      const url = new URL(request.path, document.baseURI);
      // The page's poster has just been fetched for the page itself: its copy serves without a
      // second round trip to the server.
      fetch(url, request.first ? { cache: "force-cache" } : {}).then((response) => {
        if (!response.ok) throw new Error(request.path + ": HTTP " + response.status);
        return response.arrayBuffer();
      }).then((buffer) => tbLate.deliver(request, new Uint8Array(buffer)), (error) => {
        console.warn("tirpa: " + request.path + " could not be fetched: " + error);
        tbLate.deliver(request, null);
      }).finally(() => {
        tbLate.active -= 1;
        tbLate.pump();
        tbLate.finishOne();
      });
    },
    deliver: function(request, bytes) {
      let pointer = 0;
      if (bytes) {
        pointer = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, pointer);
      }
      _tb_late_file_arrived(request.kind, request.index, pointer, bytes ? bytes.length : 0);
    },
    pump: function() {
      while (tbLate.started && tbLate.active < tbLate.kMaxActive && tbLate.queue.length > 0)
        tbLate.fetchFile(tbLate.queue.shift());
    },
  },

  tb_page_request_file__deps: ["$tbLate", "malloc"],
  tb_page_request_file: function(kind, index, pathPointer) {
    const path = UTF8ToString(pathPointer);
    const first = (Module.tbFirstFiles || []).includes(path);
    const request = { kind, index, path, first };
    tbLate.outstanding += 1;
    if (first) tbLate.fetchFile(request);
    else tbLate.queue.push(request);
    return first ? 1 : 0;
  },

  tb_page_hurry_file__deps: ["$tbLate"],
  tb_page_hurry_file: function(kind, index) {
    const at = tbLate.queue.findIndex((r) => r.kind === kind && r.index === index);
    if (at > 0) tbLate.queue.unshift(tbLate.queue.splice(at, 1)[0]);
  },

  tb_page_start_files__deps: ["$tbLate"],
  tb_page_start_files: function() {
    tbLate.started = true;
    if (tbLate.outstanding === 0) window.dispatchEvent(new Event("tirpa-files"));
    tbLate.pump();
  },
});
