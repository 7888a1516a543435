// The cursor over the screen's canvas: a canvas of one pixel, stretched over the cursor's rows
// of its cell, in the cursor's colour or clear. A worker paints that pixel on the canvas handed
// over to it, and the browser shows a worker's canvas as it is drawn, with no frame of the page:
// a blink costs about half of what any change to the page costs, drawn on the screen's canvas
// or not. Where no worker can have the canvas (a host's policy that refuses workers, a browser
// without it), the page paints the pixel itself.

let mark = null;        // the cursor's canvas, made when the cursor first shows
let paint = null;       // paints its pixel: a colour, or null for clear
let box = null;         // where it goes, in device pixels, and its colour
let on = true;          // in a phase that shows it
let painted;            // what was last asked to be painted
let asked = 0, done = 0, waiting = [];

// The worker's whole program; the page hands it the canvas, then colours to paint.
function painter() {
  let context = null;
  onmessage = ({ data }) => {
    if (data.canvas) context = data.canvas.getContext('2d');
    context.clearRect(0, 0, 1, 1);
    if (data.colour) {
      context.fillStyle = data.colour;
      context.fillRect(0, 0, 1, 1);
    }
    postMessage(data.serial);
  };
}

function paintedUpTo(serial) {
  done = serial;
  for (const resolve of waiting.splice(0)) resolve();
}

function makeMark(stage, workerAllowed) {
  mark?.remove();
  mark = document.createElement('canvas');
  mark.width = mark.height = 1;
  mark.setAttribute('aria-hidden', 'true');
  Object.assign(mark.style, { position: 'absolute', left: '0', top: '0', display: 'none',
                              pointerEvents: 'none', transformOrigin: '0 0',
                              imageRendering: 'pixelated' });
  stage.append(mark);
  painted = undefined;
  if (workerAllowed && typeof mark.transferControlToOffscreen === 'function') {
    let worker = null;
    try {
      worker = new Worker(URL.createObjectURL(new Blob([`(${painter})()`], { type: 'text/javascript' })));
      const offscreen = mark.transferControlToOffscreen();
      worker.postMessage({ canvas: offscreen, colour: null, serial: asked }, [offscreen]);
      worker.onmessage = ({ data }) => paintedUpTo(data);
      worker.onerror = () => {
        worker.terminate();
        makeMark(stage, false);
        update();
      };
      paint = (colour, serial) => worker.postMessage({ colour, serial });
      return;
    } catch (error) {
      // Refused at once; the canvas may be handed over already: a fresh one the page paints.
      worker?.terminate();
      makeMark(stage, false);
      return;
    }
  }
  const context = mark.getContext('2d');
  paint = (colour, serial) => {
    context.clearRect(0, 0, 1, 1);
    if (colour) {
      context.fillStyle = colour;
      context.fillRect(0, 0, 1, 1);
    }
    paintedUpTo(serial);
  };
}

function update() {
  if (!box) {
    if (mark) mark.style.display = 'none';
    return;
  }
  if (!mark) makeMark(box.stage, true);
  const { left, top, width, height, ratio, shift } = box;
  // The browser rounds a box's place and size to whole CSS pixels, which are not whole device
  // pixels at every ratio; a transform it does not round: a box of as many CSS pixels as the
  // cursor has device pixels, scaled down by the ratio, at its device pixels' place.
  Object.assign(mark.style, {
    display: 'block', width: `${width}px`, height: `${height}px`,
    transform: `${shift} translate(${left / ratio}px, ${top / ratio}px) scale(${1 / ratio})`.trim(),
  });
  const colour = on ? box.colour : null;
  if (colour !== painted) {
    painted = colour;
    asked += 1;
    paint(colour, asked);
  }
}

// Where the cursor is: { stage, left, top, width, height } in device pixels of the stage,
// ratio (device pixels per CSS pixel), shift (the screen's own transform), colour; or null
// where it is hidden; and whether the blink's phase shows it.
export function placeCursor(where, shown) {
  box = where;
  on = shown;
  update();
}

// The blink: whether this phase shows the cursor.
export function showCursor(shown) {
  on = shown;
  if (box) update();
}

// Resolves once the cursor's pixel is painted as last asked.
export function cursorPainted() {
  if (done >= asked) return Promise.resolve();
  return new Promise((resolve) => waiting.push(resolve)).then(cursorPainted);
}
