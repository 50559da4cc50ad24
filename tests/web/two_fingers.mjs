// Two fingers on a phone's screen, through the browser's own touch input: the
// first finger down holds the pointer until it lifts, and a second one
// meanwhile neither presses, moves nor releases what it holds.
export async function twoFingers(t) {
  const { page, ctx } = await t.newPage(t.devices.android);
  await t.open(page, "?nosw");
  await t.started(page);
  await t.toLevels(page);
  const cdp = await page.createCDPSession();
  // Every touch point down at once, as the screen has them: the browser
  // presses, moves and lifts each one that changed since the last event.
  const touches = (type, points) =>
    cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 1, radiusY: 1, force: 1 })),
    });
  const levelOne = async () =>
    t.objects(await t.dump(page), "o_level").find((l) => t.field(l, "draw_number") === "1");
  // A holds level 1's button until its preview shows; B goes down on level
  // 2's, moves to the Twitter button, whose release would hand its address
  // to the browser, and lifts there.
  const a = { ...(await t.canvasPoint(page, 190, 250)), id: 1 };
  const b = { ...(await t.canvasPoint(page, 410, 250)), id: 2 };
  const bMoved = { ...(await t.canvasPoint(page, 480, 900)), id: 2 };
  const before = await t.traceLength(page);
  await touches("touchStart", [a]);
  await t.frames(page, 30);
  t.assertEqual(t.field(await levelOne(), "prev"), "1", "A's long press shows the preview");
  await touches("touchStart", [a, b]);
  await t.frames(page, 2);
  await touches("touchMove", [a, bMoved]);
  await t.frames(page, 2);
  t.assertEqual(t.field(await levelOne(), "prev"), "1", "the preview while B is down and moving");
  await touches("touchMove", [a]); // B lifts
  await t.frames(page, 3);
  t.assertEqual(t.field(await levelOne(), "prev"), "1", "the preview after B lifted");
  t.assertEqual((await t.trace(page)).slice(before), [], "B's lift released nothing");
  await touches("touchEnd", []); // A lifts: the preview goes, and nothing opens
  await t.frames(page, 3);
  const one = await levelOne();
  t.assertEqual([t.field(one, "prev"), t.field(one, "frame")], ["0", "0"], "A's lift ends its press");
  t.assertEqual((await t.trace(page)).slice(before), [], "nothing happened but the preview");
  // The next touch is the pointer again, whole.
  await touches("touchStart", [a]);
  await t.frames(page, 2);
  await touches("touchEnd", []);
  await t.waitTrace(page, / write juego\.ini what level 1$/, { after: before });
  t.assertEqual(await t.errors(page), "", "errors");
  await ctx.close();
}
