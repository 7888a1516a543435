// The cursor over the screen's canvas: a canvas of one pixel, stretched over the cursor's rows
// of its cell, in the cursor's colour or clear. A worker paints that pixel on the canvas handed
// over to it, and blinks it on its own clock where nothing else on the screen blinks: the
// browser shows a worker's canvas as it is drawn, with no frame of the page, and a blink costs
// a third of what any change to the page costs, drawn on the screen's canvas or not. Where no
// worker can have the canvas (a host's policy that refuses workers, a browser without it), the
// page paints the pixel itself.

let mark = null;        // the cursor's canvas, made when the cursor first shows
let paint = null;       // hands the painter what to paint: { colour, on, blink, period, serial }
let box = null;         // where it goes, in device pixels, and its colour
let on = true;          // in a phase that shows it
let blinking = null;    // a phase's milliseconds where the painter's clock blinks it, else null
let painted = '';       // what the painter was last asked to paint
const STOPPED = JSON.stringify({ colour: null, on: false });
let asked = 0, done = 0, waiting = [];

// The painter: the cursor's colour or clear, in one phase or blinking from it; `reply` is
// told each serial once it is painted. In the worker it paints the canvas handed to it.
function painting(context, reply) {
  let clock = null;
  const fill = (colour) => {
    context.clearRect(0, 0, 1, 1);
    if (colour) {
      context.fillStyle = colour;
      context.fillRect(0, 0, 1, 1);
    }
  };
  return ({ colour, on, blink, period, serial }) => {
    clearInterval(clock);
    clock = null;
    let shown = on;
    fill(shown ? colour : null);
    if (blink) {
      clock = setInterval(() => {
        shown = !shown;
        fill(shown ? colour : null);
      }, period);
    }
    reply(serial);
  };
}

function painter() {
  let paint = null;
  onmessage = ({ data }) => {
    // `painting` comes before this program in the worker's source.
    if (data.canvas) paint = painting(data.canvas.getContext('2d'), (serial) => postMessage(serial));
    paint(data);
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
  painted = '';
  if (workerAllowed && typeof mark.transferControlToOffscreen === 'function') {
    let worker = null;
    try {
      const source = `const painting = ${painting};\n(${painter})();\n`;
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
      const offscreen = mark.transferControlToOffscreen();
      worker.postMessage({ canvas: offscreen, colour: null, on: false, serial: asked }, [offscreen]);
      worker.onmessage = ({ data }) => paintedUpTo(data);
      worker.onerror = () => {
        worker.terminate();
        makeMark(stage, false);
        update();
      };
      paint = (message) => worker.postMessage(message);
      return;
    } catch (error) {
      // Refused at once; the canvas may be handed over already: a fresh one the page paints.
      worker?.terminate();
      makeMark(stage, false);
      return;
    }
  }
  paint = painting(mark.getContext('2d'), paintedUpTo);
}

function update() {
  if (!box) {
    if (mark) mark.style.display = 'none';
    if (mark && painted !== STOPPED) ask(JSON.parse(STOPPED));  // and its clock stopped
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
  // A blink starts again from its phase, as a moved cursor shows at once.
  const message = { colour: box.colour, on, blink: blinking !== null, period: blinking };
  if (blinking !== null || JSON.stringify(message) !== painted) ask(message);
}

function ask(message) {
  painted = JSON.stringify(message);
  asked += 1;
  paint({ ...message, serial: asked });
}

// Where the cursor is: { stage, left, top, width, height } in device pixels of the stage,
// ratio (device pixels per CSS pixel), shift (the screen's own transform), colour; or null
// where it is hidden. Then its phase, as showCursor takes it.
export function placeCursor(where, shown, blinkMs) {
  box = where;
  on = shown;
  blinking = blinkMs ?? null;
  update();
}

// The blink: whether this phase shows the cursor; with blinkMs, the painter's clock blinks it
// from there every blinkMs, otherwise it stays so (the page's own clock blinks it).
export function showCursor(shown, blinkMs) {
  on = shown;
  blinking = blinkMs ?? null;
  if (box) update();
}

// Resolves once the cursor's pixel is painted as last asked.
export function cursorPainted() {
  if (done >= asked) return Promise.resolve();
  return new Promise((resolve) => waiting.push(resolve)).then(cursorPainted);
}
