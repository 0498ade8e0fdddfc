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

    // Gradients in the units of the shape they fill (the default) drawn as nanosvg draws
    // them, which is the look of the art: their coordinates are taken as fractions of the
    // shape's box in the user space (a radial one stays a circle whose radius is a fraction of
    // the box's diagonal over the square root of two, where a browser stretches it into an
    // ellipse, and a slanted linear one is at right angles there). Each shape gets a copy in
    // user space units at its own box, which the browser then draws as nanosvg does.
    // The text of the picture, or null when it is no SVG.
    gradientsAsNanosvg: function(bytes) {
      var text = new TextDecoder().decode(bytes);
      var doc = new DOMParser().parseFromString(text, 'image/svg+xml');
      var root = doc.documentElement;
      if (!root || root.localName !== 'svg' || doc.getElementsByTagName('parsererror').length) {
        return null;
      }
      var inBox = new Map();
      var all = root.querySelectorAll('linearGradient, radialGradient');
      for (var i = 0; i < all.length; i++) {
        var g = all[i];
        if (g.id && g.getAttribute('gradientUnits') !== 'userSpaceOnUse') inBox.set(g.id, g);
      }
      if (!inBox.size) return text;
      // Shapes measured where the page lays them out, out of sight.
      var holder = document.createElement('div');
      holder.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:hidden;visibility:hidden';
      var live = document.importNode(root, true);
      holder.appendChild(live);
      document.body.appendChild(holder);
      try {
        var shapes = live.querySelectorAll('rect, circle, ellipse, path, polygon, polyline, line');
        var painted = [];
        var made = 0;
        var idOf = function(paint) {
          var m = /^\s*url\(\s*#([^)\s]+)\s*\)/.exec(paint || '');
          return m && inBox.has(m[1]) ? m[1] : null;
        };
        // A paint given to a group is each of its shapes' own.
        var inherited = function(shape, name) {
          for (var e = shape; e && e !== live; e = e.parentNode) {
            if (e.hasAttribute && e.hasAttribute(name)) return e.getAttribute(name);
          }
          return null;
        };
        for (var s = 0; s < shapes.length; s++) {
          var shape = shapes[s];
          ['fill', 'stroke'].forEach(function(name) {
            var id = idOf(inherited(shape, name));
            if (id) painted.push({ shape: shape, name: name, id: id, box: shape.getBBox() });
          });
        }
        var defs = doc.createElementNS('http://www.w3.org/2000/svg', 'defs');
        root.insertBefore(defs, root.firstChild);
        var shapesOut = root.querySelectorAll('rect, circle, ellipse, path, polygon, polyline, line');
        var shapesLive = Array.prototype.slice.call(shapes);
        painted.forEach(function(p) {
          var shape = shapesOut[shapesLive.indexOf(p.shape)];
          var copy = LockroomSvg.inUserSpace(inBox.get(p.id), p.box);
          copy.id = 'lockroom-nsvg-' + made++;
          defs.appendChild(copy);
          shape.setAttribute(p.name, 'url(#' + copy.id + ')');
        });
      } finally {
        document.body.removeChild(holder);
      }
      return new XMLSerializer().serializeToString(doc);
    },

    // A copy of the gradient in user space units, at the box as nanosvg takes it: a
    // percentage is a share of the box's width or height (the radius's of its diagonal over
    // the square root of two), a number is in user space already.
    inUserSpace: function(g, box) {
      var copy = g.cloneNode(true);
      copy.removeAttribute('id');
      copy.setAttribute('gradientUnits', 'userSpaceOnUse');
      var diagonal = Math.sqrt(box.width * box.width + box.height * box.height) / Math.SQRT2;
      var at = function(name, fallback, origin, length) {
        var v = g.hasAttribute(name) ? g.getAttribute(name).trim() : fallback;
        var n = parseFloat(v);
        if (isNaN(n)) n = parseFloat(fallback);
        var value = /%$/.test(v) ? origin + (n / 100) * length : n;
        copy.setAttribute(name, String(value));
      };
      if (g.localName === 'linearGradient') {
        at('x1', '0%', box.x, box.width);
        at('y1', '0%', box.y, box.height);
        at('x2', '100%', box.x, box.width);
        at('y2', '0%', box.y, box.height);
      } else {
        at('cx', '50%', box.x, box.width);
        at('cy', '50%', box.y, box.height);
        at('fx', g.getAttribute('cx') || '50%', box.x, box.width);
        at('fy', g.getAttribute('cy') || '50%', box.y, box.height);
        at('r', '50%', 0, diagonal);
      }
      return copy;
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
      var svg = null;
      try {
        svg = LockroomSvg.gradientsAsNanosvg(p.bytes);
      } catch (e) {
        console.warn('art: the browser cannot read ' + id + ': ' + e);
      }
      p.bytes = null;
      if (!svg) {
        done(3);
        return;
      }
      var url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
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
