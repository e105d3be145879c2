// A phone in Chromium's touch emulation, held upright or on its side: its
// size in CSS pixels, two device pixels a pixel, touch, and the safe-area
// insets of a phone with a notch and a home bar (env(safe-area-inset-*),
// set through the DevTools protocol before the page loads).
export const kPhones = [
  { name: 'upright, 390 × 844', viewport: { width: 390, height: 844 },
    insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { name: 'on its side, 844 × 390', viewport: { width: 844, height: 390 },
    insets: { top: 0, right: 47, bottom: 21, left: 47 } },
];

// Small phones without a notch, where the keys come closest to their
// smallest.
export const kSmallPhones = [
  { name: 'small, upright, 320 × 568', viewport: { width: 320, height: 568 },
    insets: { top: 0, right: 0, bottom: 0, left: 0 } },
  { name: 'small, on its side, 568 × 320', viewport: { width: 568, height: 320 },
    insets: { top: 0, right: 0, bottom: 0, left: 0 } },
];

// The smallest target a thumb finds, in CSS pixels.
export const kSmallestTargetPx = 48;

export async function phoneContext(browser, phone, { locale = 'en-US' } = {}) {
  return browser.newContext({ viewport: phone.viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale });
}

// A new page of `context` with the phone's insets, before anything loads.
export async function phonePage(context, phone) {
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets: phone.insets });
  page.devTools = session;
  return page;
}

// Every button the page shows: its name and place in CSS pixels.
export async function shownButtons(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('button')).filter((button) => {
    const box = button.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(button).visibility !== 'hidden';
  }).map((button) => {
    const box = button.getBoundingClientRect();
    return { name: button.id || button.dataset.code || button.textContent.trim(), x: box.x, y: box.y,
             width: box.width, height: box.height };
  }));
}

// Where the picture stands on the page, in CSS pixels.
export async function picturePlace(page) {
  return page.evaluate(() => {
    const { layout } = window.TolvarPage.log;
    const box = document.getElementById('screen').getBoundingClientRect();
    const scale = box.width / layout.canvasWidth;
    return { name: 'the picture', x: box.x + layout.x * scale, y: box.y + layout.y * scale,
             width: layout.width * scale, height: layout.height * scale };
  });
}

export function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether `box` lies inside the phone's screen, clear of its insets.
export function insideSafeArea(box, phone) {
  const { viewport, insets } = phone;
  const slack = 0.5;  // a layout's fractions of a pixel
  return box.x >= insets.left - slack && box.y >= insets.top - slack &&
         box.x + box.width <= viewport.width - insets.right + slack &&
         box.y + box.height <= viewport.height - insets.bottom + slack;
}
