// A table as the page shows it, made by the page's worker once, when the
// table is written, so that the page can show any part of a long table and
// sort it at once. Tables are headed, with fields split at TAB and lines
// ended by LF; a field that holds a double quote is written in double
// quotes, its own quotes doubled. Used by the page's worker and by the tests
// in node.

// The field bytes[start, end) made its value where it stands: a field
// written in double quotes loses the quotes around it and has each doubled
// quote made single, any other field stays as it is. Returns the value's end.
function wlmUnquote(bytes, start, end) {
  const kQuote = 0x22;
  if (end - start < 2 || bytes[start] !== kQuote || bytes[end - 1] !== kQuote) return end;
  let length = start;
  for (let i = start + 1; i < end - 1; ++i) {
    bytes[length++] = bytes[i];
    if (bytes[i] === kQuote && bytes[i + 1] === kQuote && i + 1 < end - 1) ++i;
  }
  return length;
}

// A field's value (see wlmUnquote), as new bytes.
function wlmFieldValue(field) {
  const value = field.slice();
  return value.subarray(0, wlmUnquote(value, 0, value.length));
}

// The values of a table's header, as text.
function wlmHeaderNames(table) {
  const end = table.indexOf(0x0a);
  const names = [];
  const header = table.subarray(0, end < 0 ? table.length : end);
  let start = 0;
  for (let i = 0; i <= header.length; ++i) {
    if (i === header.length || header[i] === 0x09) {
      names.push(new TextDecoder().decode(wlmFieldValue(header.subarray(start, i))));
      start = i + 1;
    }
  }
  return names;
}

// The value of a field that is a number as the tables write it (an optional
// minus, digits, and a fraction after a point), or NaN.
function wlmNumberValue(bytes, start, end) {
  let i = start;
  if (bytes[i] === 0x2d) ++i;
  let digits = 0;
  let whole = true;
  let scale = 1;
  let value = 0;
  for (; i < end; ++i) {
    const b = bytes[i];
    if (b === 0x2e && whole && digits > 0 && i + 1 < end) {
      whole = false;
      continue;
    }
    if (b < 0x30 || b > 0x39) return NaN;
    value = value * 10 + (b - 0x30);
    if (!whole) scale *= 10;
    ++digits;
  }
  if (digits === 0) return NaN;
  // Up to 15 digits the digits and the division are exact enough to keep
  // every two different numbers apart and equal ones equal; beyond, the
  // text is read as a number.
  if (digits > 15) value = Number(String.fromCharCode.apply(null, bytes.subarray(start, end)));
  else value /= scale;
  return bytes[start] === 0x2d ? -value : value;
}

// The rank of each row's number among all rows': how many rows hold a
// smaller one (equal numbers, equal ranks).
function wlmNumberRanks(numbers) {
  const sorted = Float64Array.from(numbers).sort();
  const ranks = new Uint32Array(numbers.length);
  for (let r = 0; r < numbers.length; ++r) {
    let low = 0;
    let high = sorted.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (sorted[middle] < numbers[r]) low = middle + 1;
      else high = middle;
    }
    ranks[r] = low;
  }
  return ranks;
}

// The rank of each row's value among all rows' (equal values, equal ranks),
// from `compare` on row numbers.
function wlmRanks(rows, compare) {
  const order = new Uint32Array(rows);
  for (let r = 0; r < rows; ++r) order[r] = r;
  order.sort(compare);
  const ranks = new Uint32Array(rows);
  let rank = 0;
  for (let i = 0; i < rows; ++i) {
    if (i > 0 && compare(order[i - 1], order[i]) !== 0) ++rank;
    ranks[order[i]] = rank;
  }
  return ranks;
}

// The order of two byte strings of `bytes`, [a, aEnd) and [b, bEnd): by
// their bytes, which for UTF-8 is the order of the characters' code points.
function wlmCompareBytes(bytes, a, aEnd, b, bEnd) {
  for (; a < aEnd && b < bEnd; ++a, ++b) {
    if (bytes[a] !== bytes[b]) return bytes[a] - bytes[b];
  }
  return (aEnd - a) - (bEnd - b);
}

// The table as shown: { bytes, lineStarts, numeric, ranks }. `bytes` holds
// each field's value (see wlmFieldValue) between the same TABs and LFs as
// the table; line k (the header first) runs from lineStarts[k] to
// lineStarts[k + 1], its LF included. For each column of the header:
// numeric[c], whether every row holds a number there; ranks[c][r], the rank
// of row r's value in the column, numbers by value, text by its characters.
// A row with fewer fields has empty ones; fields beyond the header's are
// shown, not ranked.
function wlmTableView(table) {
  let lines = 0;
  for (let i = table.indexOf(0x0a); i >= 0; i = table.indexOf(0x0a, i + 1)) ++lines;
  if (table.length > 0 && table[table.length - 1] !== 0x0a) ++lines;  // a last line without LF is shown too
  const headerEnd = table.indexOf(0x0a);
  let columns = lines > 0 ? 1 : 0;
  for (let i = 0; i < (headerEnd < 0 ? table.length : headerEnd); ++i) if (table[i] === 0x09) ++columns;
  const rows = Math.max(lines - 1, 0);
  // The value of row r's field in column c: [fieldStarts, fieldEnds][c * rows + r] in `bytes`.
  const fieldStarts = new Uint32Array(columns * rows);
  const fieldEnds = new Uint32Array(columns * rows);
  const bytes = new Uint8Array(table.length);
  const lineStarts = new Uint32Array(lines + 1);
  let length = 0;
  let line = 0;
  let column = 0;
  let fieldStart = 0;
  const endField = () => {
    length = wlmUnquote(bytes, fieldStart, length);
    if (line > 0 && column < columns) {
      fieldStarts[column * rows + line - 1] = fieldStart;
      fieldEnds[column * rows + line - 1] = length;
    }
    ++column;
  };
  const endLine = () => {
    for (; line > 0 && column < columns; ++column) {
      fieldStarts[column * rows + line - 1] = length;
      fieldEnds[column * rows + line - 1] = length;
    }
    lineStarts[++line] = length;
    column = 0;
    fieldStart = length;
  };
  for (let i = 0; i < table.length; ++i) {
    const b = table[i];
    if (b !== 0x09 && b !== 0x0a) {
      bytes[length++] = b;
      continue;
    }
    endField();
    bytes[length++] = b;
    fieldStart = length;
    if (b === 0x0a) endLine();
  }
  if (line < lines) {
    endField();
    endLine();
  }
  const shown = bytes.subarray(0, length);
  const numeric = [];
  const ranks = [];
  for (let c = 0; c < columns; ++c) {
    const starts = fieldStarts.subarray(c * rows, (c + 1) * rows);
    const ends = fieldEnds.subarray(c * rows, (c + 1) * rows);
    const numbers = new Float64Array(rows);
    let isNumeric = rows > 0;
    for (let r = 0; r < rows && isNumeric; ++r) {
      numbers[r] = wlmNumberValue(shown, starts[r], ends[r]);
      isNumeric = !Number.isNaN(numbers[r]);
    }
    numeric.push(isNumeric);
    ranks.push(isNumeric ? wlmNumberRanks(numbers)
                         : wlmRanks(rows, (a, b) => wlmCompareBytes(shown, starts[a], ends[a], starts[b], ends[b])));
  }
  return { bytes: shown, lineStarts, numeric, ranks };
}

if (typeof module !== 'undefined' && module.exports) {
  module.exports = { wlmFieldValue, wlmHeaderNames, wlmTableView };
}
