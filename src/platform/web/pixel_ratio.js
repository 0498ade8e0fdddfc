// SDL draws the canvas at the device's pixel ratio. A phone's 3 would mean 2.25 times the
// pixels of 2 for every picture rasterised and every frame drawn, for a difference the eye
// hardly sees at arm's length; the game draws at 2 at most, and the browser scales that up.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    return Math.min(2, window.devicePixelRatio || 1);
  },
});
