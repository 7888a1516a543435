// The site kept for visits without a network: a service worker (sw.js, made by the build with
// the site's files and their hashes) answers from its cache when the network cannot. Browsers
// run one only in a secure context (https, or this machine's own address).
export function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`The site is not kept for offline play: ${error.message}`);
    });
  });
}
