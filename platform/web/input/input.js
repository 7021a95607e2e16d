// The page's side of the hands (input.h): pointer events for the mouse, the pen and fingers, keys,
// and the Gamepad API's pads, handed to the game's C++ (input.cpp) as they come. The mouse's
// place, the fingers' scale and the special control are read once a frame.
//
// The canvas element may be larger than the picture: a page for phones lets it cover the whole
// screen with `object-fit: contain`, so that a finger anywhere lands on it. The picture's box is
// found from the element's box, its object-fit and its object-position.
mergeInto(LibraryManager.library, {
  $tbInput: {
    listeners: null,  // [type, handler] on window while the input is open
    pointer: { x: 0, y: 0, seen: false },  // the mouse or pen's last place, CSS pixels of the viewport
    buttons: 0,  // the mouse buttons down anywhere, the game's bits
    held: 0,  // those of them pressed on the canvas: the game's
    fingers: {},  // pointerId -> the finger's last place, for the fingers that went down on the canvas
    pads: {},  // Gamepad.index -> what the game was told of it: {id, pressed: [], values: [], axes: []}
    // PlayerKey's numbers (controls/player_actions.h), by KeyboardEvent.code: the keys by place.
    keys: { F11: 1, Enter: 2, NumpadEnter: 2, Escape: 3, KeyP: 4, Pause: 5, KeyM: 6 },

    // The pointer's buttons are the game's bits already: primary 1, secondary 2, auxiliary 4.
    gameButtons: function(buttons) { return buttons & 7; },

    pictureBox: function() {
      const canvas = Module.canvas;
      const box = canvas.getBoundingClientRect();
      const style = getComputedStyle(canvas);
      if (style.objectFit !== "contain" || box.width <= 0 || box.height <= 0 || !canvas.width || !canvas.height)
        return { left: box.left, top: box.top, width: box.width, height: box.height, element: box };
      const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
      const width = canvas.width * scale, height = canvas.height * scale;
      const share = (value) => (value && value.endsWith("%") ? parseFloat(value) / 100 : 0.5);
      const [px, py] = (style.objectPosition || "").split(" ");
      return { left: box.left + (box.width - width) * share(px), top: box.top + (box.height - height) * share(py),
               width, height, element: box };
    },

    // The mouse or a pen anywhere on the page; a press counts only on the canvas, which then
    // captures the pointer so that its moves and release come from anywhere on the screen. A
    // second button pressed while one is held comes as a move (the pointer events' chords).
    onMouse: function(event) {
      const pointer = tbInput.pointer;
      pointer.x = event.clientX;
      pointer.y = event.clientY;
      pointer.seen = true;
      const now = tbInput.gameButtons(event.buttons);
      const fresh = now & ~tbInput.buttons;
      tbInput.buttons = now;
      tbInput.held &= now;
      if (fresh && event.target === Module.canvas) {
        tbInput.held |= fresh;
        if (event.type === "pointerdown") {
          try { Module.canvas.setPointerCapture(event.pointerId); } catch (e) {}
        }
        _tb_web_input_pointer_pressed(fresh);
      } else {
        _tb_web_input_pointer_moved();
      }
    },

    // A finger steers by its motion across the canvas element, wherever it goes once down there.
    onFinger: function(event) {
      const id = event.pointerId;
      const finger = tbInput.fingers[id];
      if (event.type === "pointerdown") {
        if (event.target !== Module.canvas || finger) return;
        tbInput.fingers[id] = { x: event.clientX, y: event.clientY };
        _tb_web_input_finger_down(id);
      } else if (!finger) {
        return;
      } else if (event.type === "pointermove") {
        const box = Module.canvas.getBoundingClientRect();
        const dx = event.clientX - finger.x, dy = event.clientY - finger.y;
        finger.x = event.clientX;
        finger.y = event.clientY;
        if ((dx || dy) && box.width > 0 && box.height > 0)
          _tb_web_input_finger_moved(id, dx / box.width, dy / box.height);
      } else {
        delete tbInput.fingers[id];
        _tb_web_input_finger_up(id);
      }
    },

    onPointer: function(event) {
      if (event.pointerType === "touch") tbInput.onFinger(event);
      else if (event.type !== "pointercancel") tbInput.onMouse(event);
    },

    // A release the page never heard of (the window lost the focus meanwhile) holds nothing.
    onBlur: function() {
      tbInput.buttons = 0;
      tbInput.held = 0;
    },

    // A held key repeats: the game asks nothing of a repeat, but the browser's own use of the key
    // stays off. Keys with Ctrl or the system key stay the browser's (Ctrl+P prints).
    onKey: function(event) {
      const key = event.ctrlKey || event.metaKey ? 0 : tbInput.keys[event.code] || 0;
      const fullscreen = !!(document.fullscreenElement || document.webkitFullscreenElement);
      const meant = _tb_web_input_key(key, event.altKey ? 1 : 0, fullscreen ? 1 : 0, event.repeat ? 1 : 0);
      if (meant) event.preventDefault();
    },

    gamepads: function() {
      try {
        return navigator.getGamepads ? navigator.getGamepads() || [] : [];
      } catch (e) {
        return [];  // a page the gamepads are not allowed to
      }
    },

    forgetPad: function(index) {
      if (!tbInput.pads[index]) return;
      delete tbInput.pads[index];
      _tb_web_input_pad_removed(index);
    },

    // What changed since the last look, pad by pad: the browser has no events for buttons and sticks.
    // A pad that is gone (or another in its place) is removed, whether an event said so or not.
    pollPads: function() {
      const pads = tbInput.gamepads();
      const present = {};
      for (let i = 0; i < pads.length; i += 1) {
        const pad = pads[i];
        if (!pad || pad.connected === false) continue;
        let known = tbInput.pads[pad.index];
        if (known && known.id !== pad.id) tbInput.forgetPad(pad.index);
        known = tbInput.pads[pad.index];
        if (!known) {
          known = tbInput.pads[pad.index] = { id: pad.id, pressed: [], values: [], axes: [] };
          _tb_web_input_pad_added(pad.index);
        }
        present[pad.index] = true;
        const buttons = pad.buttons || [];
        for (let b = 0; b < buttons.length; b += 1) {
          const button = buttons[b];
          const value = typeof button === "number" ? button : +button.value || 0;
          const pressed = typeof button === "number" ? button > 0.5 : !!button.pressed;
          if (pressed !== !!known.pressed[b]) {
            known.pressed[b] = pressed;
            _tb_web_input_pad_button(pad.index, b, pressed ? 1 : 0);
          }
          if (value !== (known.values[b] || 0)) {
            known.values[b] = value;
            _tb_web_input_pad_button_value(pad.index, b, value);
          }
        }
        const axes = pad.axes || [];
        for (let a = 0; a < axes.length; a += 1) {
          const value = +axes[a] || 0;
          if (value === (known.axes[a] || 0)) continue;
          known.axes[a] = value;
          _tb_web_input_pad_axis(pad.index, a, value);
        }
      }
      for (const index of Object.keys(tbInput.pads)) if (!present[index]) tbInput.forgetPad(+index);
    },

    onPadGone: function(event) {
      if (event.gamepad) tbInput.forgetPad(event.gamepad.index);
    },
  },

  tb_web_input_open__deps: ["$tbInput"],
  tb_web_input_open: function() {
    if (tbInput.listeners) return;
    const pointer = (event) => tbInput.onPointer(event);
    tbInput.listeners = [
      ["pointermove", pointer], ["pointerdown", pointer], ["pointerup", pointer], ["pointercancel", pointer],
      ["blur", () => tbInput.onBlur()], ["keydown", (event) => tbInput.onKey(event)],
      ["gamepaddisconnected", (event) => tbInput.onPadGone(event)],
    ];
    // Capture: the page's own handlers never keep a pointer's news from the game.
    tbInput.listeners.forEach((l) => window.addEventListener(l[0], l[1], l[0].startsWith("pointer")));
  },

  tb_web_input_close__deps: ["$tbInput"],
  tb_web_input_close: function() {
    if (!tbInput.listeners) return;
    tbInput.listeners.forEach((l) => window.removeEventListener(l[0], l[1], l[0].startsWith("pointer")));
    tbInput.listeners = null;
    tbInput.fingers = {};
    tbInput.pads = {};
    tbInput.buttons = tbInput.held = 0;
  },

  tb_web_input_poll_pads__deps: ["$tbInput"],
  tb_web_input_poll_pads: function() { tbInput.pollPads(); },

  tb_web_input_pointer__deps: ["$tbInput"],
  tb_web_input_pointer: function(x, y, width, height) {
    const pointer = tbInput.pointer;
    if (!pointer.seen) return 0;
    const box = tbInput.pictureBox();
    if (box.width <= 0 || box.height <= 0) return 0;
    const far = 1 << 20;  // a place far off the picture still fits an int
    const place = (at, start, size, pixels) => Math.max(-far, Math.min(far, Math.floor((at - start) * pixels / size)));
    HEAP32[x >> 2] = place(pointer.x, box.left, box.width, width);
    HEAP32[y >> 2] = place(pointer.y, box.top, box.height, height);
    return 1;
  },

  tb_web_input_finger_scale__deps: ["$tbInput"],
  tb_web_input_finger_scale: function(x, y, width, height) {
    const box = tbInput.pictureBox();
    if (box.width <= 0 || box.height <= 0) return 0;
    HEAPF64[x >> 3] = box.element.width * width / box.width;
    HEAPF64[y >> 3] = box.element.height * height / box.height;
    return 1;
  },

  tb_web_input_mouse_held__deps: ["$tbInput"],
  tb_web_input_mouse_held: function() { return tbInput.held; },

  // Until the page sets it, the control reads as released.
  tb_web_input_special: function(presses) {
    const control = Module.tirpa && Module.tirpa.special;
    HEAP32[presses >> 2] = control ? control.presses | 0 : 0;
    return control ? control.held | 0 : 0;
  },

  tb_web_input_rumble__deps: ["$tbInput"],
  tb_web_input_rumble: function(milliseconds, magnitude) {
    const pads = tbInput.gamepads();
    for (let i = 0; i < pads.length; i += 1) {
      const motor = pads[i] && pads[i].connected !== false && pads[i].vibrationActuator;
      if (!motor || !motor.playEffect) continue;
      const effect = { duration: milliseconds, strongMagnitude: magnitude, weakMagnitude: magnitude };
      Promise.resolve().then(() => motor.playEffect("dual-rumble", effect)).catch(() => {});
    }
  },
});
