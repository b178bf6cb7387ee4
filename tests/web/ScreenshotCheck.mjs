// The checks of tests/e2e/GameScreenshotTest.cpp on a screenshot of the web build: its size, land
// (no sky) along the top edge, the lawn in the middle of the view, the road ring around it with bare earth
// just outside, and the veins covering the ground further out. The PNG is decoded by the browser
// itself (a blank page of its own), so the test needs no image library.

// Colour classes with generous margins, as the desktop test has them: the sky light blue, the
// lawn's checker green, the road blue-grey, the bare earth tan.
export function Classify(r, g, b) {
  if (b > r + 50 && b > g + 20) return 'sky';
  if (g > r + 50 && g > b + 50) return 'lawn';
  if (Math.abs(r - g) < 15 && b >= r && b - r < 40 && r < 170) return 'road';
  if (r > g + 20 && g > b + 20) return 'earth';
  return 'other';
}

export class Picture {
  constructor(width, height, rgba) { Object.assign(this, { width, height, rgba }); }
  At(x, y) {
    const i = (y * this.width + x) * 4;
    return Classify(this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]);
  }
  Share(ground, x0, y0, x1, y1) {
    let hits = 0, total = 0;
    for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x, ++total) hits += this.At(x, y) === ground;
    return total ? hits / total : 0;
  }
  // The grounds met walking from (x, y) to the edge, one entry per run of at least kMinRun pixels.
  Walk(x, y, dx, dy) {
    const kMinRun = 4;  // pixels; the narrowest band worth naming
    const runs = [];
    let current = 'other', length = 0;
    const close = () => {
      if (current !== 'other' && length >= kMinRun && runs[runs.length - 1] !== current) runs.push(current);
    };
    for (; x >= 0 && y >= 0 && x < this.width && y < this.height; x += dx, y += dy) {
      const ground = this.At(x, y);
      if (ground === current) { ++length; continue; }
      close();
      current = ground;
      length = 1;
    }
    close();
    return runs;
  }
}

// Starts on the lawn, meets the road, and has bare earth right after the road's first run; `last`,
// when given, is where the walk must end.
export function LeavesTheLawnOverTheRoad(runs, last) {
  const lawn = runs.indexOf('lawn');  // a walk may start on a station's label drawn over the lawn
  if (lawn < 0) return false;
  if (last && runs[runs.length - 1] !== last) return false;
  // Past the road the field begins; a green tree standing at its edge may come first (the page's
  // frames follow the browser's clock, so where the veins and the parts are when the picture is
  // taken varies a little from run to run).
  for (let i = lawn + 1; i + 1 < runs.length; ++i)
    if (runs[i] === 'road') return runs[i + 1] === 'earth' || (runs[i + 1] === 'lawn' && runs[i + 2] === 'earth');
  return false;
}

async function Decode(browser, png) {
  const page = await browser.newPage();
  try {
    const { width, height, pixels } = await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, pixels: btoa(binary) };
    }, Buffer.from(png).toString('base64'));
    return new Picture(width, height, Buffer.from(pixels, 'base64'));
  } finally {
    await page.close();
  }
}

// [passed, description] for each check.
export async function CheckGameScreenshot(browser, png, width, height) {
  const picture = await Decode(browser, png);
  const results = [[picture.width === width && picture.height === height,
                    `the screenshot is ${width}x${height} (got ${picture.width}x${picture.height})`]];
  if (!results[0][0]) return results;
  const sky = picture.Share('sky', 0, 2, width, 10);
  results.push([sky < 0.05, `land, not sky, along the top edge (sky ${sky.toFixed(2)} of it)`]);
  // The camera keeps its aim in the room under the counters: the lawn is the longest run of lawn
  // green down the centre line, and its middle lies in the middle third of the view.
  const cx = Math.floor(width / 2);
  let lawnTop = 0, lawnEnd = 0;
  for (let y = Math.floor(height / 5), start = -1; y < Math.floor(height * 4 / 5); ++y) {
    const isLawn = picture.Share('lawn', cx - 6, y, cx + 6, y + 1) > 0.9;
    if (isLawn && start < 0) start = y;
    if ((!isLawn || y + 1 === Math.floor(height * 4 / 5)) && start >= 0) {
      if (y - start > lawnEnd - lawnTop) { lawnTop = start; lawnEnd = y - 1; }
      start = -1;
    }
  }
  const cy = Math.floor((lawnTop + lawnEnd) / 2);
  const lawn = picture.Share('lawn', cx - 10, cy - 5, cx + 10, cy + 5);
  results.push([lawn > 0.9 && cy > height / 3 && cy < height * 2 / 3,
                `lawn in the middle of the view (${lawn.toFixed(2)} at ${cy})`]);
  const earth = picture.Share('earth', 0, Math.floor(height * 92 / 100), width, height);
  results.push([earth < 0.85, `veins cover the ground along the bottom (bare earth ${earth.toFixed(2)})`]);

  let lawnLeft = cx;  // the train stands on the top side from the middle rightward: walk up left of it
  while (lawnLeft > 0 && picture.At(lawnLeft - 1, cy) === 'lawn') --lawnLeft;
  const upX = lawnLeft + Math.floor((cx - lawnLeft) / 5);
  // The mill and the workshop stand on the lawn right of the middle: the walk right goes along a
  // row two thirds of the way down to the lawn's lower edge, below them.
  let lawnBottom = cy;
  while (lawnBottom + 1 < height && picture.At(cx, lawnBottom + 1) === 'lawn') ++lawnBottom;
  const rightY = cy + Math.floor((lawnBottom - cy) * 2 / 3);
  // The tutorial's hand points at the middle of the lower half, over the lawn's lower edge: the
  // walk down goes right of it.
  let lawnRight = cx;
  while (lawnRight + 1 < width && picture.At(lawnRight + 1, rightY) === 'lawn') ++lawnRight;
  const downX = cx + Math.floor((lawnRight - cx) * 3 / 5);
  for (const walk of [{ direction: 'left', x: cx, y: cy, dx: -1, dy: 0 }, { direction: 'right', x: cx, y: rightY, dx: 1, dy: 0 },
                      { direction: 'down', x: downX, y: rightY, dx: 0, dy: 1 },
                      { direction: 'up', x: upX, y: cy, dx: 0, dy: -1 }]) {
    const runs = picture.Walk(walk.x, walk.y, walk.dx, walk.dy);
    results.push([LeavesTheLawnOverTheRoad(runs, walk.last),
                  `walking ${walk.direction} from the lawn at (${walk.x}, ${walk.y}): lawn, road, earth (met: ${runs.join(' ')})`]);
  }
  return results;
}
