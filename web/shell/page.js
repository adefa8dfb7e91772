// The page's side of the browser backend (platform/backends/web/WebBackend.cpp): WebGL drawing,
// texts laid out by the browser, pointer, touch and keys, WebAudio through a worklet, pause on hide, and the game's
// persistent folder kept in the browser's storage (storage.js).
"use strict";
(() => {
  const canvas = document.getElementById("game");
  const status = document.getElementById("status");
  let gl = null, program = null, buffer = null, white = null;
  const textures = new Map();
  let play = { w: 1, h: 1 }, fit = { x: 0, y: 0, w: 1, h: 1, scale: 1 };
  const textCache = new Map();
  let frameNumber = 0;
  const stats = { frames: 0, totalMs: 0, maxMs: 0, samples: [] };

  function drawableSize() {
    const dpr = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * dpr));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * dpr));
    return { w: canvas.width, h: canvas.height };
  }
  function refit() {
    drawableSize();
    const scale = Math.min(canvas.width / play.w, canvas.height / play.h);
    const w = Math.round(play.w * scale), h = Math.round(play.h * scale);
    fit = { x: Math.round((canvas.width - w) / 2), y: Math.round((canvas.height - h) / 2), w, h, scale };
  }

  // One tab plays at a time. Each holds the whole progress in memory and stores its files whole, so a
  // second tab would write its older copy over what the first one earned. A later tab says so and
  // waits; it starts, with the stored progress, once the other tab is closed.
  function holdTheProgress() {
    if (!navigator.locks) {
      console.warn("Rillrunner: this browser cannot tell tabs apart; play in one tab only, or progress may be lost");
      return Promise.resolve();
    }
    const kLock = "rillrunner-progress";
    const held = () => new Promise(() => {});  // kept as long as the page lives
    return new Promise((resolve) => {
      navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
        if (lock) { resolve(); return held(); }
        status.textContent = "Rillrunner is open in another tab. It starts here when that tab is closed.";
        navigator.locks.request(kLock, () => { status.textContent = "Loading…"; resolve(); return held(); });
        return null;
      });
    });
  }
  // The persistent folder comes from the browser's storage (web/shell/storage.js) before main runs.
  function restore() {
    Module.FS.mkdir("/trace");
    Module.addRunDependency("rr-storage");
    holdTheProgress()
      .then(() => window.RillrunnerStorage.load(Module.FS))
      .catch((e) => console.error("Rillrunner: the stored progress could not be read (" + e + ")"))
      .finally(() => Module.removeRunDependency("rr-storage"));
  }
  // The browser decodes the sounds, shipped as MP3 (web/Web.cmake); the game reads each one as
  // "<name>.wav.pcm" (web/compat/sndfile.h).
  const decodedFrames = {};
  async function decodeSounds() {
    const FS = Module.FS;
    let names = [];
    try { names = FS.readdir("/data/Audio").filter((n) => n.endsWith(".mp3")); } catch (e) { return; }
    const context = new OfflineAudioContext(2, 1, 44100);
    await Promise.all(names.map(async (name) => {
      const path = "/data/Audio/" + name;
      try {
        const bytes = FS.readFile(path);
        const audio = await context.decodeAudioData(bytes.slice().buffer);
        const channels = audio.numberOfChannels >= 2 ? 2 : 1, frames = audio.length;
        const out = new ArrayBuffer(8 + frames * channels * 4);
        new Int32Array(out, 0, 2).set([audio.sampleRate, channels]);
        const samples = new Float32Array(out, 8);
        for (let c = 0; c < channels; ++c) {
          const data = audio.getChannelData(c);
          for (let i = 0; i < frames; ++i) samples[i * channels + c] = data[i];
        }
        FS.writeFile(path.replace(/\.mp3$/, ".wav.pcm"), new Uint8Array(out));
        decodedFrames[name.replace(/\.mp3$/, "")] = frames;
      } catch (e) {
        console.warn("Rillrunner: the sound " + name + " plays silent (" + e + ")");
      }
    }));
  }

  const vertexShader = `#version 300 es
    in vec2 position; in vec2 uv; in vec4 color;
    uniform vec2 playSize;
    out vec2 vUv; out vec4 vColor;
    void main() {
      gl_Position = vec4(position.x / playSize.x * 2.0 - 1.0, 1.0 - position.y / playSize.y * 2.0, 0.0, 1.0);
      vUv = uv; vColor = color;
    }`;
  const fragmentShader = `#version 300 es
    precision mediump float;
    in vec2 vUv; in vec4 vColor; uniform sampler2D image; out vec4 outColor;
    void main() { outColor = texture(image, vUv) * vColor; }`;
  function compile(type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
    return shader;
  }
  function makeTexture(width, height, pixels) {
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    return texture;
  }
  function drawVertices(texture, floats) {
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.bufferData(gl.ARRAY_BUFFER, floats, gl.STREAM_DRAW);
    gl.drawArrays(gl.TRIANGLES, 0, floats.length / 8);
  }
  const css = (r, g, b, a) => `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${a})`;

  // Lines of `text` at `px` pixels, wrapped to `width` when asked.
  function layout(context, text, px, bold, wrap, width) {
    context.font = `${bold ? "bold " : ""}${px}px "DejaVu Sans", "Noto Sans", "WenQuanYi Micro Hei", sans-serif`;
    const lines = [];
    for (const paragraph of text.split("\n")) {
      if (!wrap) { lines.push(paragraph); continue; }
      // Words where the script has spaces, characters where it has none.
      const parts = paragraph.includes(" ") ? paragraph.split(/(?<= )/) : Array.from(paragraph);
      let line = "";
      for (const part of parts) {
        if (line && context.measureText(line + part).width > width) { lines.push(line.trimEnd()); line = part.trimStart(); }
        else line += part;
      }
      lines.push(line);
    }
    const widest = Math.max(0, ...lines.map((l) => context.measureText(l).width));
    return { lines, widest, lineHeight: Math.ceil(px * 1.2) };
  }
  function textTexture(text, p) {
    const key = [text, ...p].join("|");
    let entry = textCache.get(key);
    if (entry) { entry.used = frameNumber; return entry; }
    const [, , w, h, fontPx, minPx, bold, align, wrap, r, g, b, a, shadow, sr, sg, sb, sa, sx, sy, outline, or, og, ob, oa] = p;
    const scratch = document.createElement("canvas").getContext("2d");
    let px = Math.round(fontPx), lay = layout(scratch, text, px, bold, wrap, w);
    for (let tries = 0; tries < 8 && px > Math.round(minPx); ++tries) {
      const over = Math.max(lay.lines.length * lay.lineHeight / Math.max(h, 1), wrap ? 0 : lay.widest / Math.max(w, 1));
      if (over <= 1) break;
      px = Math.max(Math.round(minPx), Math.min(px - 1, Math.floor(px / over)));
      lay = layout(scratch, text, px, bold, wrap, w);
    }
    const pad = Math.ceil(outline + Math.max(Math.abs(sx), Math.abs(sy)) + 2);
    const cw = Math.max(1, Math.ceil(Math.max(w, lay.widest)) + pad * 2), ch = Math.max(1, Math.ceil(Math.max(h, lay.lines.length * lay.lineHeight)) + pad * 2);
    const surface = document.createElement("canvas");
    surface.width = cw; surface.height = ch;
    const c = surface.getContext("2d");
    layout(c, text, px, bold, wrap, w);
    const column = align % 3, row = Math.floor(align / 3);
    const blockHeight = lay.lines.length * lay.lineHeight;
    const top = pad + (row === 0 ? 0 : row === 1 ? (h - blockHeight) / 2 : h - blockHeight);
    c.textBaseline = "middle";
    c.textAlign = column === 0 ? "left" : column === 1 ? "center" : "right";
    const x = pad + (column === 0 ? 0 : column === 1 ? w / 2 : w);
    const pass = (dx, dy, fill, stroke) => lay.lines.forEach((line, i) => {
      const y = top + i * lay.lineHeight + lay.lineHeight / 2 + dy;
      if (stroke) { c.lineWidth = outline * 2; c.lineJoin = "round"; c.strokeStyle = stroke; c.strokeText(line, x + dx, y); }
      if (fill) { c.fillStyle = fill; c.fillText(line, x + dx, y); }
    });
    if (shadow) pass(sx, sy, css(sr, sg, sb, sa), outline >= 1 ? css(sr, sg, sb, sa) : null);
    if (outline >= 1) pass(0, 0, null, css(or, og, ob, oa));
    pass(0, 0, css(r, g, b, a), null);
    entry = { texture: makeTexture(cw, ch, surface), pad, cw, ch, used: frameNumber };
    textCache.set(key, entry);
    return entry;
  }
  function trimTexts() {
    if (textCache.size < 400) return;
    for (const [key, entry] of textCache) {
      if (frameNumber - entry.used > 120) { gl.deleteTexture(entry.texture); textCache.delete(key); }
    }
  }

  // Sound: the game's mixer fills chunks on this thread and an AudioWorklet (mixer-worklet.js)
  // plays them. The chunks go back and forth by postMessage, moved each way, so they need no shared
  // memory: a SharedArrayBuffer would ask the server for cross-origin isolation headers that a
  // plain static host cannot be counted on to send. Three chunks of 1024 frames in flight hold
  // about 70 ms, the old script node's latency.
  const kChunkFrames = 1024, kChunksInFlight = 3;
  const sound = {
    chunksPlayed: 0,
    // The loudest sample of the chunk mixed last, read from the mix buffer when asked (for tests).
    loudestOfLastMix() {
      if (!mixBuffer) return 0;
      const mixed = new Float32Array(Module.HEAPF32.buffer, mixBuffer, kChunkFrames * 2);
      return mixed.reduce((loudest, x) => Math.max(loudest, Math.abs(x)), 0);
    },
  };
  let audio = null, mixBuffer = 0;
  function startSound() {
    if (audio) { if (audio.state === "suspended") audio.resume(); return; }
    try {
      audio = new AudioContext({ sampleRate: 44100, latencyHint: "interactive" });
      if (!audio.audioWorklet) throw new Error("audio worklets need a secure page (https or localhost)");
    } catch (e) {
      console.warn("Rillrunner: no sound (" + e.message + ")");
      return;
    }
    mixBuffer = Module._malloc(kChunkFrames * 2 * 4);
    audio.audioWorklet.addModule("mixer-worklet.js").then(() => {
      const node = new AudioWorkletNode(audio, "rr-mixer", { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
      const fill = (chunk) => {
        Module._rr_web_mix(mixBuffer, kChunkFrames);
        chunk.set(new Float32Array(Module.HEAPF32.buffer, mixBuffer, kChunkFrames * 2));
        node.port.postMessage(chunk, [chunk.buffer]);
      };
      node.port.onmessage = (event) => { sound.chunksPlayed++; fill(event.data); };
      for (let i = 0; i < kChunksInFlight; ++i) fill(new Float32Array(kChunkFrames * 2));
      node.connect(audio.destination);
    }).catch((e) => console.warn("Rillrunner: no sound (" + e + ")"));
  }

  const kInput = { PointerDown: 0, PointerUp: 1, PointerMove: 2, TouchDown: 3, TouchMove: 4, TouchUp: 5, TouchCancel: 6 };
  // rr::Key by number: back, left, right, confirm, up, down, next (Tab), previous (Shift+Tab).
  const kKeys = { Escape: 0, ArrowLeft: 1, a: 1, ArrowRight: 2, d: 2, Enter: 3, " ": 3, ArrowUp: 4, w: 4, ArrowDown: 5, s: 5, Tab: 6 };
  const keyOf = (e) => (e.key === "Tab" && e.shiftKey ? 7 : kKeys[e.key]);
  function toPlay(event) {
    const rect = canvas.getBoundingClientRect();
    const px = (event.clientX - rect.left) * (canvas.width / rect.width), py = (event.clientY - rect.top) * (canvas.height / rect.height);
    return { x: (px - fit.x) / fit.scale, y: play.h - (py - fit.y) / fit.scale };
  }
  function pointer(event, mouseType, touchType) {
    event.preventDefault();
    const at = toPlay(event);
    // One touch is one press: a finger's pointer events only, never the mouse events a browser
    // makes up after it.
    if (event.pointerType === "touch" || event.pointerType === "pen") Module._rr_web_input(touchType, at.x, at.y, event.pointerId & 0x7fffffff);
    else if (event.button === 0 || event.type === "pointermove") Module._rr_web_input(mouseType, at.x, at.y, 0);
  }
  function listen() {
    canvas.addEventListener("pointerdown", (e) => { startSound(); canvas.setPointerCapture(e.pointerId); pointer(e, kInput.PointerDown, kInput.TouchDown); });
    canvas.addEventListener("pointermove", (e) => { if (e.pointerType !== "touch" || e.pressure > 0) pointer(e, kInput.PointerMove, kInput.TouchMove); });
    canvas.addEventListener("pointerup", (e) => pointer(e, kInput.PointerUp, kInput.TouchUp));
    canvas.addEventListener("pointercancel", (e) => pointer(e, kInput.PointerUp, kInput.TouchCancel));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    window.addEventListener("keydown", (e) => { if (e.key in kKeys && !e.repeat) { startSound(); Module._rr_web_key(keyOf(e), 1); e.preventDefault(); } });
    // Tab lets both of its keys go: Shift may have changed while it was down.
    window.addEventListener("keyup", (e) => { if (e.key in kKeys) { if (e.key === "Tab") Module._rr_web_key(6, 0), Module._rr_web_key(7, 0); else Module._rr_web_key(kKeys[e.key], 0); e.preventDefault(); } });
    // The phone's back gesture: the page keeps one history entry of its own to step back from.
    history.pushState({ rillrunner: true }, "");
    window.addEventListener("popstate", () => { Module._rr_web_key(0, 1); Module._rr_web_key(0, 0); history.pushState({ rillrunner: true }, ""); });
    document.addEventListener("visibilitychange", () => {
      Module._rr_web_pause(document.hidden ? 1 : 0);
      if (document.hidden) { window.RillrunnerStorage.endFrame(); if (audio) audio.suspend(); } else if (audio) audio.resume();
    });
    window.addEventListener("pagehide", () => window.RillrunnerStorage.endFrame());
    window.addEventListener("resize", refit);
  }

  let last = 0;
  function frame(now) {
    const seconds = last ? Math.min(0.1, Math.max(0, (now - last) / 1000)) : 1 / 60;
    last = now;
    const start = performance.now();
    Module._rr_web_frame(seconds);
    window.RillrunnerStorage.endFrame();
    const spent = performance.now() - start;
    stats.frames++; stats.totalMs += spent; stats.maxMs = Math.max(stats.maxMs, spent);
    if (stats.samples.length < 20000) stats.samples.push(spent);
    requestAnimationFrame(frame);
  }

  window.Module = {
    canvas,
    preRun: [restore],
    // The data package is written into the file system only after the pre-run steps, so the
    // sounds are decoded once the runtime is up, and main runs after that.
    noInitialRun: true,
    onRuntimeInitialized() {
      decodeSounds().finally(() => Module.callMain([]));
    },
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    rr: {
      drawableWidth: () => drawableSize().w,
      drawableHeight: () => drawableSize().h,
      language: () => navigator.language || "",
      attach(width, height) {
        gl = canvas.getContext("webgl2", { alpha: false, antialias: false, preserveDrawingBuffer: false });
        if (!gl) return false;
        play = { w: width, h: height };
        refit();
        program = gl.createProgram();
        gl.attachShader(program, compile(gl.VERTEX_SHADER, vertexShader));
        gl.attachShader(program, compile(gl.FRAGMENT_SHADER, fragmentShader));
        gl.linkProgram(program);
        gl.useProgram(program);
        buffer = gl.createBuffer();
        gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
        const attribute = (name, size, offset) => {
          const at = gl.getAttribLocation(program, name);
          gl.enableVertexAttribArray(at);
          gl.vertexAttribPointer(at, size, gl.FLOAT, false, 32, offset);
        };
        attribute("position", 2, 0); attribute("uv", 2, 8); attribute("color", 4, 16);
        gl.uniform2f(gl.getUniformLocation(program, "playSize"), width, height);
        gl.enable(gl.BLEND);
        gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
        white = makeTexture(1, 1, new Uint8Array([255, 255, 255, 255]));
        textures.set(0, white);
        return true;
      },
      texture(id, pointer, width, height) {
        textures.set(id, makeTexture(width, height, Module.HEAPU8.subarray(pointer, pointer + width * height * 4)));
      },
      freeTexture(id) { const t = textures.get(id); if (t) gl.deleteTexture(t); textures.delete(id); },
      begin(r, g, b) {
        frameNumber++;
        gl.disable(gl.SCISSOR_TEST);
        gl.viewport(0, 0, canvas.width, canvas.height);
        gl.clearColor(r * 0.4, g * 0.4, b * 0.4, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        gl.enable(gl.SCISSOR_TEST);
        const y = canvas.height - fit.y - fit.h;
        gl.scissor(fit.x, y, fit.w, fit.h);
        gl.viewport(fit.x, y, fit.w, fit.h);
        gl.clearColor(r, g, b, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
      },
      triangles(texture, pointer, count) {
        drawVertices(textures.get(texture) || white, new Float32Array(Module.HEAPF32.buffer, pointer, count * 8));
      },
      text(pointer, length, paramsPointer) {
        const text = Module.UTF8ToString(pointer, length);
        const p = Array.from(new Float32Array(Module.HEAPF32.buffer, paramsPointer, 25));
        const entry = textTexture(text, p);
        // The texture is in canvas pixels; the play area is drawn at `fit.scale`, so texts stay
        // sharp only up to that: good enough, and it keeps one texture per text.
        const x = p[0] - entry.pad, y = p[1] - entry.pad, w = entry.cw, h = entry.ch;
        drawVertices(entry.texture, new Float32Array([x, y, 0, 0, 1, 1, 1, 1, x + w, y, 1, 0, 1, 1, 1, 1, x + w, y + h, 1, 1, 1, 1, 1, 1,
          x, y, 0, 0, 1, 1, 1, 1, x + w, y + h, 1, 1, 1, 1, 1, 1, x, y + h, 0, 1, 1, 1, 1, 1]));
      },
      end() { trimTexts(); },
      capture(pointer, width, height) {
        // The play area as drawn, scaled to the game's own size.
        const pixels = new Uint8Array(fit.w * fit.h * 4);
        gl.readPixels(fit.x, canvas.height - fit.y - fit.h, fit.w, fit.h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        const out = Module.HEAPU8.subarray(pointer, pointer + width * height * 4);
        for (let y = 0; y < height; ++y) {
          const sy = fit.h - 1 - Math.min(fit.h - 1, Math.floor(y * fit.h / height));
          for (let x = 0; x < width; ++x) {
            const sx = Math.min(fit.w - 1, Math.floor(x * fit.w / width)), from = (sy * fit.w + sx) * 4, to = (y * width + x) * 4;
            out[to] = pixels[from]; out[to + 1] = pixels[from + 1]; out[to + 2] = pixels[from + 2]; out[to + 3] = 255;
          }
        }
        return true;
      },
      vibrate(ms) { if (navigator.vibrate) navigator.vibrate(Math.max(0, ms)); },
      // A picture to the browser's share sheet where it can share files, downloaded where it cannot
      // or the sheet is refused; closing the sheet is the player's answer and downloads nothing.
      share(bytes, name, type, text) {
        const file = new File([bytes], name, { type });
        const download = () => {
          const address = URL.createObjectURL(file), link = document.createElement("a");
          link.href = address;
          link.download = name;
          document.body.appendChild(link);
          link.click();
          link.remove();
          setTimeout(() => URL.revokeObjectURL(address), 60000);
        };
        const data = text ? { files: [file], text } : { files: [file] };
        let canShare = false;
        try { canShare = !!navigator.share && !!navigator.canShare && navigator.canShare(data); } catch (e) { canShare = false; }
        if (!canShare) { download(); return true; }
        navigator.share(data).catch((e) => { if (e.name !== "AbortError") download(); });
        return true;
      },
      copy(text) { if (!navigator.clipboard) return false; navigator.clipboard.writeText(text).catch(() => {}); return true; },
      openAddress(address) {
        // Checked by the game already (http and https only); checked again before the browser sees it.
        let url;
        try { url = new URL(address); } catch (e) { return false; }
        if (url.protocol !== "http:" && url.protocol !== "https:") return false;
        return window.open(url.href, "_blank", "noopener,noreferrer") !== null || true;
      },
      started(ok, why) {
        if (!ok) { status.textContent = why; console.error("Rillrunner: " + why); return; }
        status.remove();
        listen();
        window.rillrunner.ready = true;
        requestAnimationFrame(frame);
      },
    },
  };
  // What tests and the curious can read: the trace, element positions, frame times.
  window.rillrunner = {
    ready: false,
    stats,
    decodedFrames,
    sound,
    trace: () => { try { return Module.FS.readFile("/trace/trace.jsonl", { encoding: "utf8" }); } catch (e) { return ""; } },
    elementCentre(path) {
      const size = Module.lengthBytesUTF8(path) + 1, text = Module._malloc(size), out = Module._malloc(8);
      Module.stringToUTF8(path, text, size);
      const found = Module._rr_web_element_centre(text, out);
      const x = Module.HEAPF32[out >> 2], y = Module.HEAPF32[(out >> 2) + 1];
      Module._free(text); Module._free(out);
      if (!found) return null;
      // Fractions of the play area (from the top left, as scripts give them) to CSS pixels.
      const rect = canvas.getBoundingClientRect(), dpr = canvas.width / rect.width;
      return { x: rect.left + (fit.x + x * fit.w) / dpr, y: rect.top + (fit.y + y * fit.h) / dpr };
    },
    playRect() {
      const rect = canvas.getBoundingClientRect(), dpr = canvas.width / rect.width;
      return { x: rect.left + fit.x / dpr, y: rect.top + fit.y / dpr, w: fit.w / dpr, h: fit.h / dpr };
    },
  };
})();
