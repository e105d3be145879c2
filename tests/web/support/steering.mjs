// Games played step by step, the same on the page and on the desktop.
//
// P pressed with S, during the fade into the game, pauses the game at its
// first step. From a pause, "P, keys..., P" resumes it, hands one key to
// each of the following steps (an arrow steers, any other letter is taken
// and does nothing) and pauses again, whatever the clock does, once all
// of them are in the keyboard buffer together. The headless program
// (tolvar-run) plays the same keys with `await` at each pause, so both
// give the same pictures.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { awaitKeyWait, deliverTogether, keyWaitCount, kScreenWidth, runHeadless } from './tolvar_page.mjs';

// Keys a step takes after the pause, without the P's: the keyboard buffer
// holds 16 keystrokes.
const kKeysPerChunk = 12;
export const kNoTurn = 'x';
const kHeadlessNames = { ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right' };

// After the first step the head is here, going left.
const kHeadAfterFirstStep = { row: 20, col: 26 };

export function chunksOf(keys) {
  const chunks = [];
  for (let i = 0; i < keys.length; i += kKeysPerChunk) chunks.push(keys.slice(i, i + kKeysPerChunk));
  return chunks;
}

// The headless script for S, the pause at the first step, and each chunk
// between pauses; `snapAt(i)` names a snapshot after pause i (0: the first).
export function headlessScript(chunks, snapAt = () => null) {
  const lines = ['await', 'key s p', 'await'];
  const snap = (i) => { const file = snapAt(i); if (file) lines.push(`snap ${file}`); };
  snap(0);
  chunks.forEach((chunk, i) => {
    lines.push(`key p ${chunk.map((k) => kHeadlessNames[k] || k).join(' ')} p`, 'await');
    snap(i + 1);
  });
  return lines.join('\n') + '\n';
}

// On the page: S and P, then each chunk; resolves at each pause in turn
// through `atPause(i)`.
export async function playChunks(page, chunks, atPause = async () => {}, press = (key) => page.keyboard.press(key)) {
  let count = await keyWaitCount(page);
  await deliverTogether(page, async () => {
    await press('s');
    await press('p');
  });
  count = await awaitKeyWait(page, count);
  await atPause(0);
  for (let i = 0; i < chunks.length; ++i) {
    await deliverTogether(page, async () => {
      await press('p');
      for (const key of chunks[i]) await press(key);
      await press('p');
    });
    count = await awaitKeyWait(page, count);
    await atPause(i + 1);
  }
  return count;
}

// Where the first food lies, for `seed`: the cells in which the paused
// first step differs from those of two other seeds.
export function firstFood(folder, seed) {
  const screens = [seed, seed + 1, seed + 2].map((s) => {
    const file = `screen-${s}.bin`;
    runHeadless(folder, `await\nkey s p\nawait\nscreen ${file}\nquit\n`, { seed: s });
    return readFileSync(join(folder, file));
  });
  let found = null;
  for (let i = 0; i < screens[0].length; ++i) {
    if (screens[0][i] !== screens[1][i] && screens[0][i] !== screens[2][i]) {
      const x = i % kScreenWidth;
      const y = Math.floor(i / kScreenWidth);
      // A cell's pixels start at 4 × its number + 6.
      found = { row: Math.floor((y - 6) / 4), col: Math.floor((x - 6) / 4) };
      break;
    }
  }
  return found;
}

// Keys, one a step from the second step on, that bring the head onto `food`.
export function routeTo(food) {
  const keys = [];
  const run = (turn, length) => {
    if (length <= 0) return;
    keys.push(turn);
    for (let i = 1; i < length; ++i) keys.push(kNoTurn);
  };
  const head = kHeadAfterFirstStep;
  if (food.row === head.row && food.col < head.col) {
    for (let i = 0; i < head.col - food.col; ++i) keys.push(kNoTurn);
    return keys;
  }
  if (food.row === head.row) {
    // On the row behind the head: around, above it.
    run('ArrowUp', 1);
    run('ArrowRight', food.col - head.col);
    run('ArrowDown', 1);
    return keys;
  }
  run(food.row < head.row ? 'ArrowUp' : 'ArrowDown', Math.abs(food.row - head.row));
  if (food.col < head.col) run('ArrowLeft', head.col - food.col);
  if (food.col > head.col) run('ArrowRight', food.col - head.col);
  return keys;
}
