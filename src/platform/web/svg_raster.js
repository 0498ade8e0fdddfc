// The browser draws the art (src/platform/web/svg_raster.cpp): its own SVG renderer is native
// code, many times faster than nanosvg compiled to WebAssembly. A picture is read once, in the
// browser's own time (an <img> of the SVG, decoded), and then drawn at any size at once into a
// canvas, whose pixels are copied into the program's memory.
mergeInto(LibraryManager.library, {
  $LockroomSvg: {
    // Art id -> { state, bytes (until it is read), img (once it is) }, least recently used
    // first. States: 1 reading, 2 ready, 3 unable; a picture not here is 0, not asked for.
    pictures: null,
    // Ids waiting for their turn to be read.
    waiting: null,
    reading: 0,
    // Pictures read at once: each is a task of its own on the page's one thread, and a touch
    // waits behind the tasks already queued.
    mostReading: 2,
    // Pictures kept read; the least recently used beyond go, and are read again if asked.
    mostKept: 48,
    canvas: null,
    context: null,

    init: function() {
      if (!LockroomSvg.pictures) {
        LockroomSvg.pictures = new Map();
        LockroomSvg.waiting = [];
      }
    },

    // The picture, as the most recently used.
    use: function(id) {
      LockroomSvg.init();
      var p = LockroomSvg.pictures.get(id);
      if (p) {
        LockroomSvg.pictures.delete(id);
        LockroomSvg.pictures.set(id, p);
      }
      return p;
    },

    forgetOld: function() {
      var ready = 0;
      LockroomSvg.pictures.forEach(function(p) { if (p.state === 2) ready++; });
      var it = LockroomSvg.pictures.entries();
      for (var e = it.next(); ready > LockroomSvg.mostKept && !e.done; e = it.next()) {
        if (e.value[1].state === 2) {
          LockroomSvg.pictures.delete(e.value[0]);
          ready--;
        }
      }
    },

    readNext: function() {
      while (LockroomSvg.reading < LockroomSvg.mostReading && LockroomSvg.waiting.length) {
        var id = LockroomSvg.waiting.shift();
        var p = LockroomSvg.pictures.get(id);
        if (!p || p.state !== 1) continue;
        LockroomSvg.reading++;
        // A task of its own, some tens of milliseconds of a slow phone's: the game's turn
        // that asked for the picture ends first, and a touch that comes meanwhile goes
        // before it.
        setTimeout(LockroomSvg.readOne.bind(null, id, p), 0);
      }
    },

    readOne: function(id, p) {
      var done = function(state) {
        p.state = state;
        LockroomSvg.reading--;
        LockroomSvg.forgetOld();
        LockroomSvg.readNext();
        // The game's loop may be asleep, waiting for this picture.
        Module['_lockroom_svg_was_read']();
      };
      // The art as the site was built with it (web/gradients.mjs): its gradients already
      // drawn by the browser as nanosvg draws them.
      var url = URL.createObjectURL(new Blob([p.bytes], { type: 'image/svg+xml' }));
      p.bytes = null;
      var img = new Image();
      img.src = url;
      img.decode().then(function() {
        p.img = img;
        URL.revokeObjectURL(url);
        done(2);
      }, function() {
        URL.revokeObjectURL(url);
        done(3);
      });
    },
  },

  lockroom_svg_state__deps: ['$LockroomSvg'],
  lockroom_svg_state: function(id) {
    var p = LockroomSvg.use(UTF8ToString(id));
    return p ? p.state : 0;
  },

  lockroom_svg_begin__deps: ['$LockroomSvg'],
  lockroom_svg_begin: function(id, svg, length) {
    LockroomSvg.init();
    var key = UTF8ToString(id);
    if (LockroomSvg.pictures.has(key)) return;
    if (!svg) {
      LockroomSvg.pictures.set(key, { state: 3 });
      return;
    }
    LockroomSvg.pictures.set(key, { state: 1, bytes: HEAPU8.slice(svg, svg + length) });
    LockroomSvg.waiting.push(key);
    LockroomSvg.readNext();
  },

  lockroom_svg_draw__deps: ['$LockroomSvg'],
  lockroom_svg_draw: function(id, w, h, top, rows, pixels) {
    var p = LockroomSvg.use(UTF8ToString(id));
    if (!p || p.state !== 2) return false;
    try {
      if (!LockroomSvg.canvas) {
        LockroomSvg.canvas = document.createElement('canvas');
        // Read back every time: kept in memory, not on a GPU.
        LockroomSvg.context = LockroomSvg.canvas.getContext('2d', { willReadFrequently: true });
      }
      var c = LockroomSvg.canvas;
      var g = LockroomSvg.context;
      if (c.width !== w || c.height !== rows) {
        c.width = w;
        c.height = rows;
      } else {
        g.clearRect(0, 0, w, rows);
      }
      // Drawn as vectors at the size asked, whatever the picture's own.
      g.drawImage(p.img, 0, -top, w, h);
      HEAPU8.set(g.getImageData(0, 0, w, rows).data, pixels);
      return true;
    } catch (e) {
      console.warn('art: the browser cannot draw ' + UTF8ToString(id) + ': ' + e);
      return false;
    }
  },
});
