"use strict";
// The page around the game: where the canvas goes on a desktop and on a touch screen, the switch
// between the two, the special-attack control, the fullscreen button and what the browser's own
// gestures must not do over the game. start.js hands the program what it reads of this
// (window.tirpaLayout: the special control, the fullscreen toggle).
(() => {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("canvas");
  const special = document.getElementById("special");
  const notes = document.getElementById("notes");
  const root = document.documentElement;
  const kWidth = 640, kHeight = 480;
  const control = { held: 0, presses: 0 };  // the special control as the game reads it each frame

  const put = (element, x, y, w, h) => Object.assign(element.style,
    { left: x + "px", top: y + "px", width: w + "px", height: h + "px" });

  // Touch: the picture as large as fits beside (landscape) or above (portrait) room for the
  // special control, at any scale; the control goes where a thumb reaches, the texts in the
  // margin that is left. Where the margins are too narrow for the control (a 4:3 tablet) the
  // canvas leaves it a strip of its own.
  function placeTouch() {
    const css = getComputedStyle(stage);
    const x0 = parseFloat(css.paddingLeft), y0 = parseFloat(css.paddingTop);
    const w = stage.clientWidth - x0 - parseFloat(css.paddingRight);
    const h = stage.clientHeight - y0 - parseFloat(css.paddingBottom);
    const gap = 12, size = Math.round(Math.min(96, Math.max(60, Math.min(w, h) * 0.18))), room = size + 2 * gap;
    const beside = Math.min(h / kHeight, (w - room) / kWidth), below = Math.min(w / kWidth, (h - room) / kHeight);
    const scale = Math.max(beside, below, 0.01);
    const pw = kWidth * scale, ph = kHeight * scale;
    let cw = w, ch = h, left, top, position;
    if (beside >= below) {
      if (pw < w - room - 0.5) {
        // The canvas covers the stage: centred, or moved left until the right margin holds the control.
        left = Math.min((w - pw) / 2, w - pw - room);
        position = `${(left / (w - pw) * 100).toFixed(3)}% 50%`;
      } else {
        cw = w - room; left = 0; position = "50% 50%";
      }
      top = (h - ph) / 2;
      const right = left + pw;
      put(special, x0 + right + (w - right - size) / 2, y0 + h - gap - size, size, size);
      if (left >= Math.min(120, w - right)) put(notes, x0 + gap, y0 + gap, left - 2 * gap, h - 2 * gap);
      else if (h - top - ph >= 64) put(notes, x0 + left + gap, y0 + top + ph, pw - 2 * gap, h - top - ph);
      else put(notes, x0 + right + gap, y0 + gap, w - right - 2 * gap, h - size - 3 * gap);
    } else {
      if (ph < h - room - 0.5) ch = h; else ch = h - room;
      left = (w - pw) / 2; top = 0; position = "50% 0%";
      put(special, x0 + w - gap - size, y0 + h - gap - size, size, size);
      put(notes, x0 + gap, y0 + ph + gap, w - 2 * gap, Math.max(0, h - ph - room - gap));
    }
    root.classList.toggle("turn", beside < below && h > w);
    put(canvas, x0, y0, cw, ch);
    canvas.style.objectPosition = position;
    canvas.style.backgroundPosition = position;
    special.style.fontSize = Math.round(size * 0.5) + "px";
    // The largest type, up to 17 px, with which the texts fit their margin.
    for (let font = 17; font >= 10; font -= 1) {
      notes.style.fontSize = font + "px";
      if (notes.scrollHeight <= notes.clientHeight) break;
    }
  }

  // The largest whole number of screen pixels per game pixel that fits; a smaller space than the
  // game's own gets a fractional scale. Black bars fill the rest.
  function place() {
    if (root.classList.contains("touch")) return placeTouch();
    const ratio = window.devicePixelRatio || 1;
    const w = stage.clientWidth * ratio, h = stage.clientHeight * ratio;
    let scale = Math.floor(Math.min(w / kWidth, h / kHeight));
    if (scale < 1) scale = Math.min(w / kWidth, h / kHeight);
    canvas.style.width = (kWidth * scale / ratio) + "px";
    canvas.style.height = (kHeight * scale / ratio) + "px";
  }
  // Touch from the start on a touch screen, or from the first touch; a mouse press brings the
  // desktop page back.
  function useTouch(on) {
    if (root.classList.contains("touch") === on) return;
    root.classList.toggle("touch", on);
    canvas.style.cssText = "";
    place();
  }
  root.classList.toggle("touch", matchMedia("(pointer: coarse)").matches);
  window.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "touch") useTouch(true);
    else if (event.pointerType === "mouse") useTouch(false);
  }, true);
  window.addEventListener("resize", place);
  new ResizeObserver(place).observe(stage);
  place();

  // Long presses, pinches and double taps are the game's, not the browser's.
  document.addEventListener("contextmenu", (event) => { if (root.classList.contains("touch")) event.preventDefault(); });
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  // The special control counts the fingers (or pens) on it and every press, so a tap shorter than
  // a frame still reaches the game.
  const pressing = new Set();
  special.addEventListener("pointerdown", (event) => {
    pressing.add(event.pointerId);
    control.presses += 1;
    control.held = pressing.size;
  });
  for (const name of ["pointerup", "pointercancel", "lostpointercapture"]) {
    special.addEventListener(name, (event) => {
      pressing.delete(event.pointerId);
      control.held = pressing.size;
    });
  }
  // A keyboard's Enter or Space on the control is a press too.
  special.addEventListener("click", (event) => { if (event.detail === 0) control.presses += 1; });
  special.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });

  // Browsers let a page go fullscreen only from a touchend or a click. The first tap asks for the
  // whole screen in landscape; refusals change nothing.
  let tapped = false;
  window.addEventListener("touchend", () => {
    if (tapped) return;
    tapped = true;
    const lock = () => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(() => {});
    };
    const full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!full || document.fullscreenElement) return lock();
    try {
      Promise.resolve(full.call(root, { navigationUI: "hide" })).then(lock, () => {});
    } catch (error) { /* no fullscreen here */ }
  }, true);
  // The first tap on the running game starts play: the instructions have done their work.
  let running = false;
  window.addEventListener("tirpa-running", () => { running = true; }, { once: true });
  canvas.addEventListener("touchend", () => { if (running) root.classList.add("playing"); });

  // The right button is the game's.
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  // A click on the game gives it the keys.
  canvas.addEventListener("pointerdown", () => canvas.focus());

  // The button, and the game's F11 and Alt+Enter: the stage, the canvas and the controls around
  // it, fills the screen. A browser's refusal changes nothing.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);

  window.tirpaLayout = { special: control, toggleFullscreen };
})();
