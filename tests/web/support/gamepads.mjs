// A stand-in for the browser's game controllers: navigator.getGamepads()
// answers with controllers of the standard layout that the test plugs in,
// presses and unplugs, and the page hears of them as it would of real
// ones (gamepadconnected, gamepaddisconnected). The page's own code reads
// them: at its animation frames, or at one look the test asks for.

// The standard layout's buttons and axes, by the keys they give.
export const kButton = { a: 0, b: 1, x: 2, y: 3, leftShoulder: 4, rightShoulder: 5, back: 8, start: 9,
                         up: 12, down: 13, left: 14, right: 15 };
export const kAxis = { leftX: 0, leftY: 1 };

// Before the page's own scripts, in every page of the context.
export async function installStandInControllers(context) {
  await context.addInitScript(() => {
    const pads = [null, null, null, null];
    const make = (index) => ({
      index, id: `Stand-in controller ${index}`, connected: true, mapping: 'standard', timestamp: 0,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      axes: [0, 0, 0, 0],
    });
    const tell = (name, pad) => {
      const event = new Event(name);
      event.gamepad = pad;
      window.dispatchEvent(event);
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, value: () => pads.slice() });
    window.standIn = {
      connect(index) {
        pads[index] = make(index);
        tell('gamepadconnected', pads[index]);
      },
      disconnect(index) {
        const pad = pads[index];
        pads[index] = null;
        pad.connected = false;
        tell('gamepaddisconnected', pad);
      },
      button(index, button, pressed) {
        pads[index].buttons[button] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
      },
      axis(index, axis, value) { pads[index].axes[axis] = value; },
    };
  });
}

export async function connect(page, index) {
  await page.evaluate((i) => window.standIn.connect(i), index);
}

export async function disconnect(page, index) {
  await page.evaluate((i) => window.standIn.disconnect(i), index);
}

// A button pressed and let go, or the left stick pushed all the way and
// back, each state seen by one look of the page's own: nothing is left to
// the frames' timing, so a test can hand keys over together.
export async function tap(page, index, button) {
  await page.evaluate(([i, b]) => {
    window.standIn.button(i, b, true);
    window.TolvarPage.gamepads.look();
    window.standIn.button(i, b, false);
    window.TolvarPage.gamepads.look();
  }, [index, button]);
}

export async function flick(page, index, axis, value) {
  await page.evaluate(([i, a, v]) => {
    window.standIn.axis(i, a, v);
    window.TolvarPage.gamepads.look();
    window.standIn.axis(i, a, 0);
    window.TolvarPage.gamepads.look();
  }, [index, axis, value]);
}

// A button pressed, left for the page's frames to find, and let go once
// they have: as a player's thumb, long enough to be seen, too short to
// repeat.
export async function pressAtTheFramesPace(page, index, button) {
  for (const pressed of [true, false]) {
    const before = await page.evaluate(([i, b, p]) => {
      window.standIn.button(i, b, p);
      return window.TolvarPage.log.gamepadChanges;
    }, [index, button, pressed]);
    await page.waitForFunction((n) => window.TolvarPage.log.gamepadChanges > n, before);
  }
}
