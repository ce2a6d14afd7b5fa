// Runs the Khronos glTF validator over every glTF binary packed in a
// config.dat and fails on any error it reports.
//
//   node validate_gltf.js VALIDATOR_MODULE_DIR config.dat
//
// config.dat is a prefix followed by a zip whose offsets are its own, so the
// zip's start is found from its end record; entries are stored or deflated.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const [validatorDir, packPath] = process.argv.slice(2);
if (!validatorDir || !packPath) {
  console.error('usage: node validate_gltf.js VALIDATOR_MODULE_DIR config.dat');
  process.exit(2);
}
const validator = require(validatorDir);
const pack = fs.readFileSync(packPath);

function entries(buf) {
  const kEnd = 0x06054b50, kCentral = 0x02014b50, kLocal = 0x04034b50;
  let end = -1;
  for (let i = buf.length - 22; i >= Math.max(0, buf.length - 22 - 65535); --i)
    if (buf.readUInt32LE(i) === kEnd) {
      end = i;
      break;
    }
  if (end < 0) throw new Error('no zip end record');
  const count = buf.readUInt16LE(end + 10), size = buf.readUInt32LE(end + 12), offset = buf.readUInt32LE(end + 16);
  const base = end - size - offset;  // the length of the prefix
  const out = [];
  for (let p = base + offset, k = 0; k < count; ++k) {
    if (buf.readUInt32LE(p) !== kCentral) throw new Error('a damaged central directory');
    const method = buf.readUInt16LE(p + 10), packed = buf.readUInt32LE(p + 20);
    const nameLen = buf.readUInt16LE(p + 28), extraLen = buf.readUInt16LE(p + 30), noteLen = buf.readUInt16LE(p + 32);
    const local = base + buf.readUInt32LE(p + 42);
    const name = buf.toString('utf8', p + 46, p + 46 + nameLen);
    p += 46 + nameLen + extraLen + noteLen;
    if (buf.readUInt32LE(local) !== kLocal) throw new Error(`${name}: a damaged local header`);
    const start = local + 30 + buf.readUInt16LE(local + 26) + buf.readUInt16LE(local + 28);
    const raw = buf.subarray(start, start + packed);
    out.push({name, bytes: () => (method === 8 ? zlib.inflateRawSync(raw) : method === 0 ? raw : null)});
  }
  return out;
}

(async () => {
  let checked = 0, failed = 0;
  for (const e of entries(pack)) {
    if (!e.name.endsWith('.glb')) continue;
    const bytes = e.bytes();
    if (!bytes) {
      console.error(`${e.name}: packed with a method this check does not read`);
      ++failed;
      continue;
    }
    const report = await validator.validateBytes(new Uint8Array(bytes), {uri: e.name, maxIssues: 20});
    ++checked;
    if (report.issues.numErrors > 0) {
      ++failed;
      console.error(`${e.name}: ${report.issues.numErrors} errors`);
      for (const m of report.issues.messages)
        if (m.severity === 0) console.error(`  ${m.code} at ${m.pointer || '-'}: ${m.message}`);
    }
  }
  console.log(`${checked} glTF files checked, ${failed} with errors`);
  process.exit(checked > 0 && failed === 0 ? 0 : 1);
})().catch((err) => {
  console.error(String(err));
  process.exit(1);
});
