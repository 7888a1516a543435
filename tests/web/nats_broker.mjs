// Debian's nats-server started on 127.0.0.1 for a test or a benchmark that owns its process, and
// the NATS protocol spoken by hand over a browser's WebSocket, to read exactly what a broker
// answers (the client library hides its refusals behind its own checks).
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';

export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A certificate for 127.0.0.1 signed by itself, its own authority: { cert, key } file names.
export function selfSignedCertificate(folder) {
  const cert = path.join(folder, 'broker.crt');
  const key = path.join(folder, 'broker.key');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256',
    '-nodes', '-keyout', key, '-out', cert, '-days', '1', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1'], { stdio: 'ignore' });
  return { cert, key };
}

// Starts nats-server with a configuration file and environment; resolves once its log says
// `ready` (by default, that it is ready) and it has seen `routes` route connections.
// { process, log(), stop() }.
export function startBroker(configuration, environment = {}, { routes = 0 } = {}) {
  const child = spawn('nats-server', ['-c', configuration],
    { env: { ...process.env, ...environment }, stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  const broker = {
    process: child,
    log: () => log,
    stop() {
      if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
      return new Promise((resolve) => { child.once('exit', resolve); child.kill('SIGTERM'); });
    },
  };
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`nats-server did not start with ${configuration}:\n${log}`));
    }, 10000);
    const check = () => {
      const ready = log.includes('Server is ready');
      const routed = (log.match(/Route connection created/g) || []).length;
      if (ready && routed >= routes) {
        clearTimeout(timer);
        resolve(broker);
      }
    };
    child.stderr.on('data', (chunk) => { log += chunk; check(); });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`nats-server stopped at its start (exit code ${code}):\n${log}`));
    });
  });
}

// A scratch folder removed at the process's end.
export function scratchFolder(prefix) {
  const folder = fs.mkdtempSync(path.join(process.env.TMPDIR || '/tmp', prefix));
  process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// The NATS protocol over a WebSocket, a line at a time. `Wire.open` resolves with the wire once
// the broker's INFO came, and rejects when the handshake is refused.
export class Wire {
  static open(url, origin) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url, origin ? { headers: { Origin: origin } } : undefined);
      socket.binaryType = 'arraybuffer';
      const wire = new Wire(socket);
      let opened = false;
      socket.addEventListener('message', () => {
        if (!opened && wire.text.startsWith('INFO ')) { opened = true; resolve(wire); }
      });
      socket.addEventListener('error', () => { if (!opened) reject(new Error(`refused: ${url}`)); });
      socket.addEventListener('close', () => { if (!opened) reject(new Error(`closed: ${url}`)); });
    });
  }

  constructor(socket) {
    this.socket = socket;
    this.text = '';
    this.closed = new Promise((resolve) => socket.addEventListener('close', resolve));
    this.waiters = [];
    socket.addEventListener('message', (event) => {
      this.text += Buffer.from(event.data).toString('latin1');
      for (const waiter of [...this.waiters]) waiter();
    });
  }

  send(text) { this.socket.send(Buffer.from(text, 'latin1')); }

  // Resolves with the first match of `pattern` in what the broker sent from now on (or since
  // `from`), rejects after `milliseconds`.
  expect(pattern, milliseconds = 3000, from = this.text.length) {
    return new Promise((resolve, reject) => {
      const look = () => {
        const match = pattern.exec(this.text.slice(from));
        if (!match) return false;
        this.waiters = this.waiters.filter((waiter) => waiter !== look);
        clearTimeout(timer);
        resolve(match);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((waiter) => waiter !== look);
        reject(new Error(`the broker never sent ${pattern}; it sent:\n${this.text.slice(from)}`));
      }, milliseconds);
      if (!look()) this.waiters.push(look);
    });
  }

  // CONNECT, then PING: resolves once the broker's PONG says it took the connection.
  async hello() {
    const from = this.text.length;
    this.send('CONNECT {"verbose":false,"pedantic":false,"protocol":1}\r\nPING\r\n');
    await this.expect(/PONG\r\n|-ERR [^\r]*\r\n/, 3000, from).then((match) => {
      if (match[0].startsWith('-ERR')) throw new Error(`connection refused: ${match[0]}`);
    });
  }

  close() { this.socket.close(); return this.closed; }
}
