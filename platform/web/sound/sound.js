// The browser's side of the sound (sound.h). One AudioContext, made at the player's first gesture
// (browsers start no audio before one): every sound goes through a gain of its own (its volume)
// into a master gain (the mute). Effects are decoded once into an AudioBuffer, each start a new
// AudioBufferSourceNode of it; music plays through a media element that reads the file as it
// plays, so no minutes of samples are held.
//
// A browser that decodes no Ogg Vorbis (Safari before 18.4) gets a decoder of the site's own
// (sound/vorbis/: a worker, fetched by such a browser only) that decodes effects and music alike
// into AudioBuffers; its music loops from its buffer without a gap.
mergeInto(LibraryManager.library, {
  $tbSound: {
    kGestures: ["pointerdown", "keydown", "touchend", "click"],
    kDecoder: "vorbis-decoder.js",
    open: false,
    audio: null,       // the AudioContext, from the player's first gesture on
    master: null,      // its gain: 0 while muted
    muted: false,
    paused: false,     // the game is held (pauseSound): nothing may sound, whatever the page does
    oggPlays: true,    // the browser decodes Ogg Vorbis itself
    sounds: [],        // by the program's index (tb_web_sound_add)
    music: null,       // the sound whose piece has the music, sounding or stopped
    decoder: null,     // the site's own Vorbis decoder, once a sound needed it
    listeners: [],

    listen: function(target, type, handler, capture) {
      target.addEventListener(type, handler, capture);
      tbSound.listeners.push([target, type, handler, capture]);
    },

    onGesture: function() {
      if (!tbSound.open) return;
      if (!tbSound.audio) tbSound.openAudio();
      else tbSound.wake();
      if (tbSound.audio) tbSound.unlockElements();
    },

    // Some browsers (Safari) let a media element play later only if it was played during a
    // gesture once: each piece's element is started and stopped at once in the first gesture after
    // its file came.
    unlockElements: function() {
      for (const sound of tbSound.sounds) {
        if (!sound || !sound.music || sound.unlocked || !sound.blob || !tbSound.oggPlays || sound.failed) continue;
        sound.unlocked = true;
        if (tbSound.music === sound && sound.sounding) continue;  // wake plays it
        const element = tbSound.element(sound);
        const played = element.play();
        if (played && played.catch) played.catch(() => {});
        element.pause();
      }
    },

    // Held while the game is held, and while the page is hidden: a hidden page gets no animation
    // frames, so the game cannot hold its sound itself then.
    held: function() { return tbSound.paused || document.hidden; },

    // A suspended context holds every buffer, but not a media element's clock: the element is
    // paused with it.
    hold: function() {
      const audio = tbSound.audio;
      if (!audio) return;
      audio.suspend().catch(() => {});
      const sound = tbSound.music;
      if (sound && sound.element) sound.element.pause();
    },

    // A context held, or suspended or interrupted by the browser (another app's sound, a call),
    // runs again, and the music's element with it.
    wake: function() {
      const audio = tbSound.audio;
      if (!audio || tbSound.held()) return;
      if (audio.state === "suspended" || audio.state === "interrupted") audio.resume().catch(() => {});
      tbSound.resumeElement();
    },

    openAudio: function() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      let audio;
      try {
        audio = new Context();
      } catch (error) {
        console.warn("tirpa: no audio: " + error);
        return;
      }
      tbSound.audio = audio;
      Module.tirpa = Module.tirpa || {};
      Module.tirpa.audio = audio;
      tbSound.master = audio.createGain();
      tbSound.master.gain.value = tbSound.muted ? 0 : 1;
      tbSound.master.connect(audio.destination);
      audio.onstatechange = () => { if (audio.state === "interrupted") tbSound.wake(); };
      // Asked inside the gesture, which is what lets it run at all; a held game holds it at once.
      if (audio.state !== "running") audio.resume().catch(() => {});
      if (tbSound.held()) audio.suspend().catch(() => {});
      for (const sound of tbSound.sounds) if (sound) tbSound.prepare(sound);
    },

    // A sound that came, once there is a context: its gain, and an effect's decoding.
    prepare: function(sound) {
      const audio = tbSound.audio;
      sound.gain = audio.createGain();
      sound.gain.gain.value = sound.volume;
      sound.gain.connect(tbSound.master);
      if (!sound.music || !tbSound.oggPlays) tbSound.decode(sound);
    },

    alive: function(sound) { return tbSound.sounds[sound.index] === sound; },

    decode: function(sound) {
      if (sound.decoding || sound.buffer || sound.failed) return;
      if (!tbSound.oggPlays) return tbSound.decodeOwn(sound);
      sound.decoding = true;
      let settled = false;
      const decoded = (buffer) => {
        if (settled || !tbSound.alive(sound)) return;
        settled = true;
        sound.decoding = false;
        sound.bytes = null;
        tbSound.decoded(sound, buffer);
      };
      // The file passed the program's check: a browser that refuses it decodes no Ogg Vorbis.
      const refused = () => {
        if (settled || !tbSound.alive(sound)) return;
        settled = true;
        sound.decoding = false;
        tbSound.withoutOgg();
        tbSound.decodeOwn(sound);
      };
      // The bytes are copied: decoding takes its buffer away, and the decoder may yet need them.
      const promise = tbSound.audio.decodeAudioData(sound.bytes.slice().buffer, decoded, refused);
      if (promise && promise.catch) promise.catch(refused);
    },

    decoded: function(sound, buffer) {
      sound.buffer = buffer;
      // A piece started while it was being decoded starts now.
      if (sound.music && tbSound.music === sound && sound.sounding && !sound.voice) tbSound.startMusic(sound);
    },

    failed: function(sound) {
      sound.decoding = false;
      sound.failed = true;
      sound.bytes = null;
      if (tbSound.music === sound) sound.sounding = false;
    },

    // From now on every sound not yet playing is decoded by the site's own decoder.
    withoutOgg: function() {
      if (!tbSound.oggPlays) return;
      tbSound.oggPlays = false;
      if (!tbSound.audio) return;
      for (const sound of tbSound.sounds)
        if (sound && sound.music && !sound.element) tbSound.decodeOwn(sound);
    },

    // ---- the site's own decoder: a worker, fetched the first time a sound needs it ----

    startDecoder: function() {
      if (tbSound.decoder) return tbSound.decoder;
      const decoder = tbSound.decoder = { worker: null, jobs: new Map(), next: 1, broken: false };
      const url = typeof locateFile === "function" ? locateFile(tbSound.kDecoder) : tbSound.kDecoder;
      const broken = (why) => {
        console.warn("tirpa: the Vorbis decoder failed: " + why);
        decoder.broken = true;
        for (const sound of decoder.jobs.values()) tbSound.failed(sound);
        decoder.jobs.clear();
      };
      try {
        decoder.worker = new Worker(url);
      } catch (error) {
        broken(error);
        return decoder;
      }
      decoder.worker.onmessage = (event) => {
        const answer = event.data;
        if (answer.broken !== undefined) return broken(answer.broken);
        const sound = decoder.jobs.get(answer.id);
        decoder.jobs.delete(answer.id);
        if (sound && tbSound.alive(sound)) tbSound.decodedOwn(sound, answer);
      };
      decoder.worker.onerror = (event) => {
        event.preventDefault();
        broken(event.message || "its script could not be run");
      };
      return decoder;
    },

    decodeOwn: function(sound) {
      if (sound.decoding || sound.buffer || sound.failed) return;
      const decoder = tbSound.startDecoder();
      if (decoder.broken) return tbSound.failed(sound);
      sound.decoding = true;
      const id = decoder.next++;
      decoder.jobs.set(id, sound);
      const send = (bytes) => {
        if (decoder.jobs.get(id) !== sound) return;
        decoder.worker.postMessage({ id, bytes }, [bytes]);
      };
      if (sound.bytes) {
        send(sound.bytes.buffer);
        sound.bytes = null;
      } else {
        sound.blob.arrayBuffer().then(send, () => { decoder.jobs.delete(id); tbSound.failed(sound); });
      }
    },

    // The decoder's answer: the samples, a Float32Array a channel, or why there are none.
    decodedOwn: function(sound, answer) {
      sound.decoding = false;
      if (answer.error !== undefined || !answer.length) {
        console.warn("tirpa: a sound could not be decoded: " + (answer.error || "no samples"));
        return tbSound.failed(sound);
      }
      let buffer;
      try {
        buffer = tbSound.audio.createBuffer(answer.channels.length, answer.length, answer.rate);
      } catch (error) {
        console.warn("tirpa: a sound could not be had: " + error);
        return tbSound.failed(sound);
      }
      answer.channels.forEach((samples, c) => buffer.getChannelData(c).set(samples.subarray(0, answer.length)));
      if (sound.element) tbSound.dropElement(sound);
      tbSound.decoded(sound, buffer);
    },

    // ---- playing ----

    // A new source of the sound's buffer; `ended` runs when it ends by itself.
    startVoice: function(sound, loop, ended) {
      const node = tbSound.audio.createBufferSource();
      node.buffer = sound.buffer;
      node.loop = loop;
      node.connect(sound.gain);
      const voice = { node, sounding: true };
      node.onended = () => {
        voice.sounding = false;
        node.disconnect();
        if (ended) ended(voice);
      };
      node.start(0);
      return voice;
    },

    halt: function(voice) {
      if (!voice) return;
      voice.sounding = false;
      voice.node.onended = null;
      try {
        voice.node.stop(0);
      } catch (error) {
        // A source that already ended cannot stop again.
      }
      voice.node.disconnect();
    },

    startMusic: function(sound) {
      if (sound.buffer) {
        sound.voice = tbSound.startVoice(sound, sound.loop, (voice) => {
          if (sound.voice === voice) {
            sound.voice = null;
            sound.sounding = false;
          }
        });
      } else if (sound.element || (tbSound.oggPlays && sound.blob)) {
        const element = tbSound.element(sound);
        element.loop = sound.loop;
        element.currentTime = 0;
        if (!tbSound.held()) tbSound.playElement(sound);
      }
      // Otherwise it is being decoded, and starts once it is (tbSound.decoded).
    },

    // The music's media element, made at its first start, heard through the graph.
    element: function(sound) {
      if (sound.element) return sound.element;
      const element = new Audio();
      element.preload = "auto";
      sound.url = URL.createObjectURL(sound.blob);
      element.src = sound.url;
      sound.source = tbSound.audio.createMediaElementSource(element);
      sound.source.connect(sound.gain);
      element.onended = () => { if (!element.loop) sound.sounding = false; };
      // The file passed the program's check: an element that cannot play it means a browser that
      // decodes no Ogg Vorbis.
      element.onerror = () => {
        if (!tbSound.alive(sound) || sound.element !== element) return;
        tbSound.dropElement(sound);
        tbSound.withoutOgg();
        tbSound.decodeOwn(sound);
      };
      sound.element = element;
      return element;
    },

    playElement: function(sound) {
      const element = sound.element;
      const played = element.play();
      // A pause before it started aborts the start (the pause stands); a refusal for want of a
      // gesture is tried again at the next one (wake).
      if (played && played.catch) played.catch(() => {});
    },

    resumeElement: function() {
      const sound = tbSound.music;
      if (sound && sound.sounding && sound.element && sound.element.paused && !tbSound.held()) tbSound.playElement(sound);
    },

    dropElement: function(sound) {
      const element = sound.element;
      sound.element = null;
      element.onended = element.onerror = null;
      element.pause();
      element.removeAttribute("src");
      element.load();
      sound.source.disconnect();
      sound.source = null;
      URL.revokeObjectURL(sound.url);
      sound.url = null;
    },

    haltMusic: function() {
      const sound = tbSound.music;
      if (!sound) return;
      sound.sounding = false;
      if (sound.element) sound.element.pause();
      tbSound.halt(sound.voice);
      sound.voice = null;
    },

    playing: function(sound) {
      if (sound.music) return tbSound.music === sound && sound.sounding;
      return sound.voices.some((voice) => voice && voice.sounding);
    },

    // Everything of the sounds let go, the context closed.
    closeAll: function() {
      for (const l of tbSound.listeners) l[0].removeEventListener(l[1], l[2], l[3]);
      tbSound.listeners = [];
      tbSound.haltMusic();
      for (const sound of tbSound.sounds) {
        if (!sound) continue;
        sound.voices.forEach(tbSound.halt);
        if (sound.element) tbSound.dropElement(sound);
      }
      if (tbSound.decoder && tbSound.decoder.worker) tbSound.decoder.worker.terminate();
      if (tbSound.audio) tbSound.audio.close().catch(() => {});
      if (Module.tirpa) Module.tirpa.audio = null;
      Object.assign(tbSound, { open: false, audio: null, master: null, sounds: [], music: null, decoder: null });
    },
  },

  tb_web_sound_open__deps: ["$tbSound"],
  tb_web_sound_open: function(muted) {
    tbSound.open = true;
    tbSound.muted = !!muted;
    tbSound.paused = false;
    tbSound.oggPlays = typeof Audio !== "undefined" && new Audio().canPlayType('audio/ogg; codecs="vorbis"') !== "";
    Module.tirpa = Module.tirpa || {};
    Module.tirpa.audio = null;
    for (const type of tbSound.kGestures) tbSound.listen(window, type, tbSound.onGesture, true);
    tbSound.listen(document, "visibilitychange", () => { if (document.hidden) tbSound.hold(); else tbSound.wake(); }, false);
    tbSound.listen(window, "pagehide", tbSound.hold, false);
    tbSound.listen(window, "pageshow", tbSound.wake, false);
  },

  tb_web_sound_close__deps: ["$tbSound"],
  tb_web_sound_close: function() {
    tbSound.closeAll();
  },

  // The bytes are the program's (at `pointer`) and the files' (tbFiles.arriving) while the call
  // lasts: an effect keeps a copy till it is decoded, a piece of music as a Blob its element reads.
  tb_web_sound_add__deps: ["$tbSound", "$tbFiles"],
  tb_web_sound_add: function(index, music, pointer, size, volume) {
    const arriving = tbFiles.arriving;
    const bytes = arriving && arriving.length === size ? arriving : HEAPU8.subarray(pointer, pointer + size);
    const sound = { index, music: !!music, volume, gain: null, bytes: null, blob: null, buffer: null,
                    decoding: false, failed: false, voices: [], voice: null, element: null, source: null,
                    url: null, sounding: false, loop: false, unlocked: false };
    if (sound.music && tbSound.oggPlays) sound.blob = new Blob([bytes], { type: "audio/ogg" });
    else sound.bytes = bytes.slice();
    tbSound.sounds[index] = sound;
    if (tbSound.audio) tbSound.prepare(sound);
  },

  tb_web_sound_volume__deps: ["$tbSound"],
  tb_web_sound_volume: function(index, volume) {
    const sound = tbSound.sounds[index];
    if (!sound) return;
    sound.volume = volume;
    if (sound.gain) sound.gain.gain.value = volume;
  },

  // Before the audio opens nothing plays (the game asks for its music again while it is silent).
  tb_web_sound_play__deps: ["$tbSound"],
  tb_web_sound_play: function(index, buffer, loop, restart) {
    const sound = tbSound.sounds[index];
    if (!sound || !tbSound.audio || sound.failed) return 0;
    if (sound.music) {
      if (tbSound.playing(sound)) {
        if (!restart) return 0;
        tbSound.haltMusic();
      } else if (tbSound.music) {
        tbSound.haltMusic();  // one piece at a time
      }
      tbSound.music = sound;
      sound.sounding = true;
      sound.loop = !!loop;
      tbSound.startMusic(sound);
      return 0;
    }
    if (!sound.buffer) return 0;
    const voice = sound.voices[buffer];
    if (voice && voice.sounding) {
      if (!restart) return 0;
      tbSound.halt(voice);
    }
    sound.voices[buffer] = tbSound.startVoice(sound, !!loop, null);
    return 0;
  },

  tb_web_sound_playing__deps: ["$tbSound"],
  tb_web_sound_playing: function(index) {
    const sound = tbSound.sounds[index];
    return sound && tbSound.audio && tbSound.playing(sound) ? 1 : 0;
  },

  tb_web_sound_stop__deps: ["$tbSound"],
  tb_web_sound_stop: function(index) {
    const sound = tbSound.sounds[index];
    if (!sound) return;
    if (sound.music) {
      if (tbSound.music === sound) tbSound.haltMusic();
      return;
    }
    sound.voices.forEach(tbSound.halt);
    sound.voices = [];
  },

  tb_web_sound_pause__deps: ["$tbSound"],
  tb_web_sound_pause: function(paused) {
    tbSound.paused = !!paused;
    if (tbSound.paused) tbSound.hold();
    else tbSound.wake();
  },

  tb_web_sound_mute__deps: ["$tbSound"],
  tb_web_sound_mute: function(muted) {
    tbSound.muted = !!muted;
    if (tbSound.master) tbSound.master.gain.value = tbSound.muted ? 0 : 1;
  },
});
