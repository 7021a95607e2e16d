"use strict";
// The program's start: window.Module, what the page and the program share (platform/web/README.md),
// set before the program's script runs; then that script, once the title picture is on the page.
(() => {
  const status = document.getElementById("status");
  // The one picture the page shows before the game, named once by the head's preload.
  const title = document.getElementById("title-picture").getAttribute("href");
  window.Module = {
    canvas: document.getElementById("canvas"),
    preRun: [],  // the tests add theirs
    onRuntimeInitialized: () => {
      status.remove();
      window.dispatchEvent(new Event("tirpa-running"));
    },
    // The loader's word on its download, until the program runs.
    setStatus: (text) => { if (status.isConnected) status.textContent = text; },
    printErr: (text) => console.warn(text),
    tirpa: {
      // Pictures the page shows before the game: fetched at once, and the first frame waits for them.
      firstFiles: [title],
      special: tirpaLayout.special,
      toggleFullscreen: tirpaLayout.toggleFullscreen,
    },
  };

  // The program starts once the title picture is on the page: its start holds the page's thread
  // for a while, and the picture should not wait behind it. Its files are on their way meanwhile.
  const start = () => {
    if (document.getElementById("program")) return;
    const script = document.createElement("script");
    script.id = "program";
    script.src = "tirpa-brumli.js";
    document.body.appendChild(script);
  };
  const poster = new Image();
  poster.src = title;
  // Painted in the animation frame after it is decoded; a picture that fails changes nothing.
  poster.decode().then(() => requestAnimationFrame(() => setTimeout(start)), start);
})();
