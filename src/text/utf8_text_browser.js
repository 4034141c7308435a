// The companion programs' Unicode library in the page (utf8_text_browser.cpp calls
// the wlm_text_ functions): the browser's own TextDecoder (strict),
// TextEncoder, String.prototype.normalize and Intl.Segmenter. Texts come and
// go as UTF-8 bytes in the module's memory; a byte-order mark is a character
// like any other, never passed over.
mergeInto(LibraryManager.library, {
  // What is made once: decoders, the segmenter and the properties of the
  // code points met so far (0 not looked up yet, else 1 | 2 for a control
  // character | 4 for white space).
  $wlmText: {},
  $wlmTextSetUp__deps: ['$wlmText'],
  $wlmTextSetUp: function() {
    if (wlmText.strict) return;
    wlmText.strict = wlmTextStrictDecoder();
    wlmText.encoder = new TextEncoder();
    wlmText.properties = new Uint8Array(0x110000);
    wlmText.control = new RegExp('^[\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}]$', 'u');
    wlmText.whiteSpace = new RegExp('^\\p{White_Space}$', 'u');
  },
  $wlmTextStrictDecoder: function() { return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }); },
  $wlmTextUtf8Length: function(codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  },
  $wlmTextByteLength__deps: ['$wlmTextUtf8Length'],
  $wlmTextByteLength: function(text) {
    let length = 0;
    for (const character of text) length += wlmTextUtf8Length(character.codePointAt(0));
    return length;
  },
  $wlmTextProperties__deps: ['$wlmText'],
  $wlmTextProperties: function(codePoint) {
    let found = wlmText.properties[codePoint];
    if (found === 0) {
      const character = String.fromCodePoint(codePoint);
      found = 1 | (wlmText.control.test(character) ? 2 : 0) | (wlmText.whiteSpace.test(character) ? 4 : 0);
      wlmText.properties[codePoint] = found;
    }
    return found;
  },
  // The text of UTF-8 bytes in the module's memory, or null when they are
  // not valid UTF-8. (No function here lets an exception reach the module.)
  $wlmTextDecoded__deps: ['$wlmText'],
  $wlmTextDecoded: function(text, length) {
    try {
      return wlmText.strict.decode(HEAPU8.subarray(text, text + length));
    } catch (fault) {
      return null;
    }
  },
  // What a strict decoder makes of the first `length` bytes when more may
  // follow, or null when it finds a fault in them.
  $wlmTextDecodedStart__deps: ['$wlmTextStrictDecoder'],
  $wlmTextDecodedStart: function(bytes, length) {
    try {
      return wlmTextStrictDecoder().decode(bytes.subarray(0, length), { stream: true });
    } catch (fault) {
      return null;
    }
  },
  // Calls emit(codePoint, byteLength) for each character of the UTF-8 bytes
  // in the module's memory, with codePoint -1 for an ill-formed sequence: the
  // bytes a strict decoder has taken when it finds the fault, or the one byte
  // it faults on.
  $wlmTextEachCharacter__deps: ['$wlmTextDecoded', '$wlmTextStrictDecoder', '$wlmTextUtf8Length'],
  $wlmTextEachCharacter: function(start, length, emit) {
    const decoded = wlmTextDecoded(start, length);
    if (decoded !== null) {
      for (const character of decoded) {
        const codePoint = character.codePointAt(0);
        emit(codePoint, wlmTextUtf8Length(codePoint));
      }
      return;
    }
    const bytes = HEAPU8.subarray(start, start + length);
    let decoder = wlmTextStrictDecoder();
    let from = 0;  // where the character being decoded begins
    for (let i = 0; i < bytes.length;) {
      let piece;
      try {
        piece = decoder.decode(bytes.subarray(i, i + 1), { stream: true });
      } catch (fault) {
        decoder = wlmTextStrictDecoder();
        if (i > from) {
          emit(-1, i - from);  // the byte at i may begin a character of its own
        } else {
          emit(-1, 1);
          ++i;
        }
        from = i;
        continue;
      }
      ++i;
      if (piece.length > 0) {
        emit(piece.codePointAt(0), i - from);
        from = i;
      }
    }
    if (from < bytes.length) emit(-1, bytes.length - from);
  },

  // Writes two numbers for each character into `out` (room for `length`
  // characters): its code point (-1: ill-formed), and its byte length with
  // 256 added for a control character and 512 for white space. Returns the
  // number of characters.
  wlm_text_characters__deps: ['$wlmTextSetUp', '$wlmTextEachCharacter', '$wlmTextProperties'],
  wlm_text_characters: function(text, length, out) {
    wlmTextSetUp();
    let at = out >> 2;
    wlmTextEachCharacter(text, length, (codePoint, bytes) => {
      const properties = codePoint < 0 ? 0 : wlmTextProperties(codePoint);
      HEAP32[at++] = codePoint;
      HEAP32[at++] = bytes | (properties & 2 ? 256 : 0) | (properties & 4 ? 512 : 0);
    });
    return (at - (out >> 2)) / 2;
  },

  // The byte offset of the first ill-formed sequence, or -1.
  wlm_text_invalid_utf8_offset__deps: ['$wlmTextSetUp', '$wlmTextDecoded', '$wlmTextDecodedStart', '$wlmTextByteLength'],
  wlm_text_invalid_utf8_offset: function(text, length) {
    wlmTextSetUp();
    if (wlmTextDecoded(text, length) !== null) return -1;
    // The longest start that decodes while more may follow ends in the bytes
    // at fault, after its whole characters.
    const bytes = HEAPU8.subarray(text, text + length);
    let good = 0;
    let bad = length + 1;  // the whole text, ended, is at fault
    while (bad - good > 1) {
      const middle = Math.floor((good + bad) / 2);
      if (middle <= length && wlmTextDecodedStart(bytes, middle) !== null) {
        good = middle;
      } else {
        bad = middle;
      }
    }
    return wlmTextByteLength(wlmTextDecodedStart(bytes, good));
  },

  // Writes valid UTF-8 `text` in normal form C into `out` (room for
  // `capacity` bytes) and returns its length; -1 when the text is in that
  // form already, -2 when it does not fit, -3 when it is not valid UTF-8.
  wlm_text_to_nfc__deps: ['$wlmText', '$wlmTextSetUp', '$wlmTextDecoded'],
  wlm_text_to_nfc: function(text, length, out, capacity) {
    wlmTextSetUp();
    const decoded = wlmTextDecoded(text, length);
    if (decoded === null) return -3;
    const normal = decoded.normalize('NFC');
    if (normal === decoded) return -1;
    const written = wlmText.encoder.encodeInto(normal, HEAPU8.subarray(out, out + capacity));
    return written.read === normal.length ? written.written : -2;
  },

  // Writes the byte offsets where the grapheme clusters of valid UTF-8
  // `text` end into `out` (room for `length` offsets); returns their number,
  // or -1 when the text is not valid UTF-8.
  wlm_text_cluster_ends__deps: ['$wlmText', '$wlmTextSetUp', '$wlmTextDecoded', '$wlmTextByteLength'],
  wlm_text_cluster_ends: function(text, length, out) {
    wlmTextSetUp();
    if (!wlmText.segmenter) wlmText.segmenter = new Intl.Segmenter('und', { granularity: 'grapheme' });
    const decoded = wlmTextDecoded(text, length);
    if (decoded === null) return -1;
    let end = 0;
    let at = out >> 2;
    for (const piece of wlmText.segmenter.segment(decoded)) {
      end += wlmTextByteLength(piece.segment);
      HEAP32[at++] = end;
    }
    return at - (out >> 2);
  },
});
