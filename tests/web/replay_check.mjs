// A page's session run again by tirpa-trace.js under node: the report lines the page kept
// (page_watch.mjs's keepProgress, with its seed) replayed on the headless platform, where every
// frame must leave the state the page's game reported. TB_TRACE_JS names tirpa-trace.js and
// TB_TRACE_DATA the folder with the graphic/ and sound/ it loads (tools/test-web.sh sets both).
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check } from "./page_watch.mjs";

// Replays the page's session so far; `least` frames at least must have been played and agree.
export async function checkReplay(page, what, least) {
  const trace = process.env.TB_TRACE_JS, data = process.env.TB_TRACE_DATA;
  if (!trace || !data) {
    check(false, `${what}: no replay, TB_TRACE_JS and TB_TRACE_DATA must name tirpa-trace.js and its data folder`);
    return;
  }
  const lines = await page.evaluate(() => window.tbSession.lines);
  const dir = mkdtempSync(join(tmpdir(), "tirpa-replay-"));
  const report = join(dir, "session.txt");
  writeFileSync(report, lines.join("\n") + "\n");
  const run = spawnSync(process.execPath, [trace, "--replay", report, "--dir", data], { encoding: "utf8" });
  const said = `${run.stdout}${run.stderr}`.trim();
  const agreed = /^replay: (\d+) frames agree/.exec(said);
  const ok = run.status === 0 && agreed !== null && +agreed[1] >= least;
  check(ok, `${what}: the session replays frame for frame in tirpa-trace.js: ` +
            (ok ? said : `status ${run.status}, ${said.slice(0, 3000)} (${least} frames wanted; the report is kept in ${report})`));
  if (ok) rmSync(dir, { recursive: true, force: true });
}
