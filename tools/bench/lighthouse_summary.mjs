// Prints the figures of Lighthouse JSON reports (lighthouse.sh): one block a report, then the
// medians. An audit fails as Lighthouse's own report shows it: scored and below 0.9 (manual, not
// applicable, informative and hidden audits are left out). Only audits with a weight make up the
// category's score, so a failed one is listed with its weight; in performance those are the five
// metrics, and the failed diagnostics without a weight say where the metrics' time and bytes went.
import { readFileSync } from "node:fs";

const kCategories = ["performance", "accessibility", "best-practices", "seo"];
const kMetrics = [  // audit id, label, unit
  ["total-blocking-time", "TBT", "ms"],
  ["largest-contentful-paint", "LCP", "ms"],
  ["first-contentful-paint", "FCP", "ms"],
  ["speed-index", "SI", "ms"],
  ["cumulative-layout-shift", "CLS", ""],
];

const shown = (value, unit) => unit === "ms" ? `${Math.round(value)} ms` : value.toFixed(3);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function failedAudits(report, category) {
  const failed = [];
  for (const ref of report.categories[category]?.auditRefs ?? []) {
    const audit = report.audits[ref.id];
    if (ref.group === "hidden" || ["manual", "notApplicable", "informative"].includes(audit.scoreDisplayMode)) continue;
    const weight = ref.weight ? `, weight ${+ref.weight.toFixed(1)}` : "";
    if (audit.scoreDisplayMode === "error") failed.push(`${ref.id} (error${weight})`);
    else if (audit.score !== null && audit.score < 0.9) failed.push(`${ref.id} (score ${audit.score}${weight})`);
  }
  return failed;
}

const runs = process.argv.slice(2).map((file) => {
  const report = JSON.parse(readFileSync(file, "utf8"));
  const scores = Object.fromEntries(kCategories.map((c) => [c, Math.round(100 * (report.categories[c]?.score ?? NaN))]));
  const metrics = Object.fromEntries(kMetrics.map(([id]) => [id, report.audits[id]?.numericValue ?? NaN]));
  return { file, report, scores, metrics };
});

runs.forEach(({ file, report, scores, metrics }, i) => {
  // Lighthouse's own measure of this machine's speed at the run: below 1000 it warns that the 4x CPU
  // slowdown meant for a fast desktop makes the figures worse than a real mid-range phone's.
  console.log(`run ${i + 1} (${file}), CPU benchmark index ${Math.round(report.environment?.benchmarkIndex ?? NaN)}:`);
  if (report.runtimeError) console.log(`  runtime error: ${report.runtimeError.code} ${report.runtimeError.message}`);
  for (const warning of report.runWarnings ?? []) console.log(`  warning: ${warning}`);
  console.log(`  scores: ${kCategories.map((c) => `${c} ${scores[c]}`).join(", ")}`);
  console.log(`  ${kMetrics.map(([id, label, unit]) => `${label} ${shown(metrics[id], unit)}`).join(", ")}`);
  const work = report.audits["mainthread-work-breakdown"];
  const boot = report.audits["bootup-time"];
  const bytes = report.audits["total-byte-weight"];
  const tasks = report.audits["long-tasks"]?.details?.items ?? [];
  const groups = (work?.details?.items ?? []).slice(0, 4).map((g) => `${g.groupLabel} ${Math.round(g.duration)} ms`);
  console.log(`  main-thread work ${Math.round(work?.numericValue ?? NaN)} ms (${groups.join(", ")}), ` +
              `JavaScript boot-up ${Math.round(boot?.numericValue ?? NaN)} ms, ` +
              `${tasks.length} long tasks${tasks.length ? ` (longest ${Math.round(Math.max(...tasks.map((t) => t.duration)))} ms)` : ""}, ` +
              `total byte weight ${Math.round((bytes?.numericValue ?? NaN) / 1024)} KiB`);
  for (const c of kCategories) {
    const failed = failedAudits(report, c);
    console.log(`  failed in ${c}: ${failed.length ? failed.join(", ") : "none"}`);
  }
  // The page's security policy as Lighthouse judges it against cross-site scripting (an
  // informative audit, in no score): each finding with its severity.
  const csp = report.audits["csp-xss"];
  if (csp) {
    const findings = (csp.details?.items ?? []).map((i) => `${i.severity ?? "?"}: ${i.description?.value ?? i.description ?? ""}` +
                                                      `${i.directive ? ` (${i.directive})` : ""}`);
    console.log(`  security policy (csp-xss): ${findings.length ? findings.join("; ") : "no finding"}`);
  }
});

console.log(`median of ${runs.length}:`);
console.log(`  scores: ${kCategories.map((c) => `${c} ${median(runs.map((r) => r.scores[c]))}`).join(", ")}`);
console.log(`  ${kMetrics.map(([id, label, unit]) => `${label} ${shown(median(runs.map((r) => r.metrics[id])), unit)}`).join(", ")}`);
