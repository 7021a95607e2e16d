"use strict";
// Offline play: sw.js keeps every file of the site. It is registered once the game's files have
// come, out of the way of the title. A new version that takes over before the player has pressed
// anything reloads the page at once; after that it waits for the next visit.
(() => {
  if (!("serviceWorker" in navigator)) return;
  const kReloaded = "tirpa-brumli-reloaded";
  // One reload in a row at most, whatever the workers do.
  const justReloaded = sessionStorage.getItem(kReloaded) !== null;
  sessionStorage.removeItem(kReloaded);
  const hadWorker = navigator.serviceWorker.controller !== null;
  let pressed = false;
  for (const type of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(type, () => { pressed = true; }, { capture: true, once: true });
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    // The first visit's worker taking over changes nothing on screen.
    if (!hadWorker || pressed || justReloaded) return;
    sessionStorage.setItem(kReloaded, "");
    location.reload();
  });
  // Once the game's files have all come (or failed), so that the worker's install finds every file
  // in the browser's cache instead of downloading the site a second time alongside them.
  window.addEventListener("tirpa-files", () => { navigator.serviceWorker.register("sw.js").catch(() => {}); },
                          { once: true });
})();
