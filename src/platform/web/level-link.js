// A level carried in the page's address (#level=...): base64url without padding of the
// level's map file deflated raw. The browser's own decompressor unpacks it, stopping
// once the level passes the size a map may have; the bytes then go to the game, which
// checks them as it checks any map file.
'use strict';

const levelLink = (() => {
  const KEY = '#level=';
  const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

  function text() {
    return location.hash.startsWith(KEY) ? location.hash.slice(KEY.length) : null;
  }

  function fromBase64Url(link) {
    const bad = link.search(/[^A-Za-z0-9_-]/);
    if (bad >= 0) throw new Error(`the link has a character that is not base64url at position ${bad + 1}`);
    if (link.length % 4 === 1) throw new Error('the link is cut short (its length is impossible)');
    const unusedBits = [0, 0, 15, 3][link.length % 4];
    if (link.length > 0 && (ALPHABET.indexOf(link[link.length - 1]) & unusedBits) !== 0) {
      throw new Error("the link's last character is not one a link ends with");
    }
    const binary = atob(link.replace(/-/g, '+').replace(/_/g, '/') + '=='.slice(0, (4 - link.length % 4) % 4));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The unpacked bytes, refused once there are more than maxBytes of them.
  async function inflate(packed, maxBytes) {
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const pieces = [];
    let size = 0;
    for (;;) {
      let piece;
      try {
        piece = await reader.read();
      } catch (error) {
        throw new Error('the link is damaged (its level cannot be unpacked)');
      }
      if (piece.done) break;
      size += piece.value.length;
      if (size > maxBytes) {
        reader.cancel().catch(() => {});
        throw new Error(`the level in the link is larger than a map may be (${maxBytes} bytes)`);
      }
      pieces.push(piece.value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes;
  }

  // The link's map file bytes; rejects with the reason the link carries none.
  async function read(maxChars, maxBytes) {
    const link = text();
    if (!link) throw new Error('the link carries no level');
    if (link.length > maxChars) {
      throw new Error(`the link is longer than a level's link may be (${maxChars} characters)`);
    }
    return inflate(fromBase64Url(link), maxBytes);
  }

  return { has: () => text() !== null, read };
})();
