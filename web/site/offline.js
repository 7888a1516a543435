// The site kept for visits without a network: a service worker (sw.js, made by the build with
// the site's files and their hashes) answers from its cache when the network cannot. Browsers
// run one only in a secure context (https, or this machine's own address).
export function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  // Once the page has loaded, so that fetching the site's files does not hold it back; the page
  // runs this after the first screen, often after its load.
  const register = () => navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`The site is not kept for offline play: ${error.message}`);
  });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}
