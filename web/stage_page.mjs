// Puts the page together at build time: every file the page loads gets a
// name with a hash of its contents (page.3fa2c81d09.js), so that a browser
// never mixes a new build with files it keeps of an old one; only the
// page's address (index.html), its manifest and its service worker keep
// their names, and they name the rest. The data file, in English and in
// Dutch, goes as we compress it (TOLVAR.en.<hash>.DAT.gz, which the page
// unpacks), with the file itself beside it for browsers that cannot
// unpack; every other file the server
// may compress gets a gzip copy beside it (NAME.gz), for servers that send
// those (nginx's gzip_static, Apache's MultiViews). Files of earlier builds
// are removed from the folder.
//
//   node stage_page.mjs SOURCE BUILT OUTPUT VERSION
//
// SOURCE is web/ (index.html, the scripts, the style, the manifest and
// the service worker as written), BUILT the folder with what the build
// made (tolvar.js, tolvar.wasm, page_protocol.js, TOLVAR.en.DAT and
// TOLVAR.nl.DAT, the icons),
// OUTPUT the page's folder, VERSION the project's version.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [source, built, output, version] = process.argv.slice(2);
if (!version) {
  console.error('usage: node stage_page.mjs SOURCE BUILT OUTPUT VERSION');
  process.exit(2);
}

const kHashLength = 10;
// The data file in each of the page's languages (page_language.js).
const kLanguages = ['en', 'nl'];
const dataFileIn = (language) => `TOLVAR.${language}.DAT`;
// The files the page loads, by the names the sources use, and where each is.
const kSourceFiles = ['page_language.js', 'page_loading.js', 'page.js', 'page_gamepad.js', 'page_settings.js',
                      'page_replays.js', 'page.css'];
const kBuiltFiles = ['page_protocol.js', 'tolvar.js', 'tolvar.wasm', 'icon-16.png', 'icon-32.png', 'icon-192.png',
                     'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png'];
// What a server may compress: not the pictures, nor what is compressed.
const kCompressible = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest']);
// What the folder may hold of earlier builds: their hashed files and
// those of the build before hashes, the page's own names, half-written
// files. Nothing else in it is touched.
const kEarlierBuilds = [/^[\w-]+\.[0-9a-f]{10}\.[A-Za-z]+(\.gz)?$/, /^TOLVAR\.((en|nl)\.)?[0-9a-f]{10}\.DAT(\.gz)?$/,
                        /^TOLVAR\.(en|nl)\.DAT$/,
                        /^(index\.html|service-worker\.js|tolvar\.webmanifest)(\.gz)?$/,
                        /^(page|page_\w+|tolvar)\.js$/, /^(page\.css|tolvar\.wasm|TOLVAR\.DAT)$/, /^\..*\.part$/];

function hashOf(bytes) { return createHash('sha256').update(bytes).digest('hex').slice(0, kHashLength); }

function hashedName(name, bytes) {
  const extension = extname(name);
  return `${basename(name, extension)}.${hashOf(bytes)}${extension}`;
}

function read(folder, name) {
  try {
    return readFileSync(join(folder, name));
  } catch (error) {
    throw new Error(`${join(folder, name)}: ${error.code === 'ENOENT' ? 'missing' : error.message}`);
  }
}

// Every quoted mention of a file's own name in `text` becomes its hashed
// name; each name in `required` must be mentioned.
function rename(text, names, required, what) {
  for (const [name, hashed] of Object.entries(names)) {
    const quoted = new RegExp(`(["'])${name.replace(/[.]/g, '\\.')}\\1`, 'g');
    if (required.includes(name) && !quoted.test(text)) throw new Error(`${what} does not name ${name}`);
    text = text.replace(quoted, `$1${hashed}$1`);
  }
  return text;
}

const files = new Map();  // the output's name: its bytes
const names = {};         // a source's name: the name in the output

for (const name of kBuiltFiles) {
  const bytes = read(built, name);
  names[name] = hashedName(name, bytes);
  files.set(names[name], bytes);
}
for (const name of kSourceFiles) {
  const bytes = read(source, name);
  names[name] = hashedName(name, bytes);
  files.set(names[name], bytes);
}

// The data file as we compress it, named for the file itself: a server
// that compresses by itself may send the same bytes for the plain file.
const dataFiles = { data: {}, plainData: {} };
const dataBytes = { data: {}, plainData: {} };
for (const language of kLanguages) {
  const data = read(built, dataFileIn(language));
  const dataName = hashedName(dataFileIn(language), data);
  const packedData = gzipSync(data, { level: 9 });
  files.set(dataName, data);
  files.set(`${dataName}.gz`, packedData);
  dataFiles.data[language] = `${dataName}.gz`;
  dataFiles.plainData[language] = dataName;
  dataBytes.data[language] = packedData.length;
  dataBytes.plainData[language] = data.length;
}
const plainDataNames = Object.values(dataFiles.plainData);

const manifest = rename(read(source, 'tolvar.webmanifest').toString(), names,
                        ['icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png'],
                        'tolvar.webmanifest');
files.set('tolvar.webmanifest', Buffer.from(manifest));

// The build: what the page and its service worker are told. Its version
// changes with any file of it.
const loaded = [...files.keys()].sort();
const build = {
  version: `${version}+${hashOf(Buffer.from(loaded.join('\n') + manifest))}`,
  files: {
    program: names['tolvar.wasm'],
    // By language.
    data: dataFiles.data,
    plainData: dataFiles.plainData,
  },
  // The bytes of what the page counts while it loads: the program as the
  // browser hands it over (unpacked, if the server packed it), the data
  // file as it comes, and as it is once unpacked, by language.
  bytes: {
    program: files.get(names['tolvar.wasm']).length,
    data: dataBytes.data,
    plainData: dataBytes.plainData,
  },
};

let page = rename(read(source, 'index.html').toString(), names,
                 kSourceFiles.concat(['page_protocol.js', 'tolvar.js', 'tolvar.wasm', 'icon-32.png']),
                 'index.html');
const placeholder = /<script id="tolvar-build" type="application\/json">[^<]*<\/script>/;
if (!placeholder.test(page)) throw new Error('index.html has no <script id="tolvar-build"> for the build');
page = page.replace(placeholder, () => `<script id="tolvar-build" type="application/json">${JSON.stringify(build)}</script>`);
// A file the page names that the build does not put beside it would be
// missing from every server: a new script goes into kSourceFiles.
for (const [, named] of page.matchAll(/\b(?:src|href)="([^"#?:]+)"/g)) {
  if (!files.has(named)) {
    throw new Error(`index.html names ${named}, which stage_page.mjs does not put in the page (kSourceFiles)`);
  }
}
files.set('index.html', Buffer.from(page));

// The service worker keeps these for a page without a network: everything
// but the plain data files (only a browser that cannot unpack asks for
// them, and one is kept when it does) and the compressed copies. Both
// languages' files are kept, so that the language switch works offline.
const kept = ['./', 'tolvar.webmanifest', ...loaded.filter((n) => !plainDataNames.includes(n) && n !== 'index.html'
                                                             && n !== 'tolvar.webmanifest')];
const worker = `// Made by web/stage_page.mjs from web/service_worker.js: this build's files.\n` +
  `'use strict';\nvar BUILD = ${JSON.stringify({ version: build.version, kept, plain: plainDataNames }, null, 2)};\n\n` +
  read(source, 'service_worker.js').toString();
files.set('service-worker.js', Buffer.from(worker));

for (const name of [...files.keys()]) {
  if (kCompressible.has(extname(name)) && !plainDataNames.includes(name)) files.set(`${name}.gz`, gzipSync(files.get(name), { level: 9 }));
}

// Written beside and renamed, so that a server never sends half a file;
// index.html last, so that it names only files that are there; then what
// earlier builds left goes.
const order = [...files.keys()].sort((a, b) => (a.startsWith('index.html') ? 1 : 0) - (b.startsWith('index.html') ? 1 : 0));
for (const name of order) {
  const part = join(output, `.${name}.part`);
  writeFileSync(part, files.get(name));
  renameSync(part, join(output, name));
}
for (const name of readdirSync(output)) {
  if (!files.has(name) && kEarlierBuilds.some((pattern) => pattern.test(name))) rmSync(join(output, name), { force: true });
}
