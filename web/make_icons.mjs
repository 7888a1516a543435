// Draws the site's icons from its own font and palette: "WG" in the PC's yellow on its blue,
// each font pixel a square of whole pixels, as PNG files of the given sizes.
//   node make_icons.mjs FONT.psf.gz TABLES.js OUTPUT_FOLDER SIZE...
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [fontFile, tablesFile, folder, ...sizes] = process.argv.slice(2);
const font = zlib.gunzipSync(fs.readFileSync(fontFile)).subarray(4, 4 + 256 * 16);
const tables = await import(`data:text/javascript,${encodeURIComponent(fs.readFileSync(tablesFile, 'utf8'))}`);
const [background, foreground] = [tables.PALETTE[1], tables.PALETTE[14]];
const TEXT = 'WG';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4), crc = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function icon(size) {
  // The text's 16 x 16 font pixels at the largest whole scale that leaves a margin of a
  // fifth around them (the part a round mask keeps).
  const scale = Math.max(1, Math.floor(size * 0.56 / 16));
  const origin = Math.floor((size - 16 * scale) / 2);
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);  // filter byte 0, then RGB
    for (let x = 0; x < size; ++x) {
      const fx = Math.floor((x - origin) / scale), fy = Math.floor((y - origin) / scale);
      let on = false;
      if (x >= origin && y >= origin && fx < 16 && fy < 16) {
        const code = TEXT.charCodeAt(fx >> 3);
        on = (font[code * 16 + fy] & (0x80 >> (fx & 7))) !== 0;
      }
      const [r, g, b] = on ? foreground : background;
      row[1 + x * 3] = r; row[2 + x * 3] = g; row[3 + x * 3] = b;
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

for (const size of sizes.map(Number)) {
  fs.writeFileSync(path.join(folder, `icon-${size}.png`), icon(size));
}
