#!/usr/bin/env node
// The public holidays of our tables against a peer's: the npm package
// date-holidays, installed for the run into a temporary folder of its own
// (removed at the end) and asked through its API only.
//
//   node tests/holidays/compare_date_holidays.mjs --kalendro out/gcc/cli/kalendro
//        [--first 2000] [--last 2030] [--regions DE,DE-BY,...]
//
// For each region of `kalendro --regions` and each day of the years, the
// days our ISHOLIDAY marks (A, through `kalendro --batch`) against the
// peer's days of type "public" (B). A region passes when its agreement
// 1 - |A xor B| / |A union B| is at least 0.97; every difference is
// printed, with the names each side gives; those where the law is on our
// side (kExplained) are marked and left out. A region the peer does not know
// is reported and not counted. Exits 77 (skipped) when npm or the package
// cannot be had, 1 when a region fails, else 0.
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const kSkipped = 77;
const kAgreement = 0.97;

// The differences where the law is on our side: a difference of a region
// matching `regions`, on the side `side` ("ours", "peer" or "both"), whose
// name on that side matches `name`, in the years given (all when none; two
// years far apart: the years between them too). Their reasons have one home,
// the reference's list (docs/keywords.md, "Checked against a peer"): `see`
// is a phrase of exactly one item of that list, and the test prints that
// item as the reason. They are printed apart and left out of the agreement.
const kExplained = [
  // Switzerland
  { regions: /^CH$/, side: "peer", name: /./, see: "only 1 August is a federal holiday" },
  { regions: /^CH-AG$/, side: "peer",
    name: /Labour Day|Corpus Christi|Assumption|All Saints|Immaculate Conception/,
    see: "some of Aargau's districts only" },
  { regions: /^CH-AR$/, side: "both", name: /^St. Stephen's Day$|^Boxing Day$/,
    see: "Ausserrhoden's Verordnung zum Arbeitsgesetz" },
  { regions: /^CH-UR$/, side: "ours", name: /^St. Stephen's Day$/,
    see: "Uri keeps 26 December every year" },
  { regions: /^CH-GL$/, side: "peer", name: /Christmas Eve|New Year.s Eve/,
    see: "24 and 31 December are none of Glarus's holidays" },
  { regions: /^CH-GL$/, side: "ours", name: /^Federal Fast$/,
    see: "the Federal Fast is a high holiday of its Ruhetagsgesetz" },
  { regions: /^CH-GL$/, side: "both", name: /^Naefels Ride$|^Näfelser Fahrt$/,
    see: "a week later only when that is Maundy Thursday" },
  { regions: /^CH-NE$/, side: "peer", name: /^Corpus Christi$|^Easter Monday$/,
    see: "RSN 941.02" },
  { regions: /^CH-SO$/, side: "peer", name: /^Labour Day$|^Saint Joseph$/,
    see: "Solothurn's Ruhetagsgesetz of 2014" },
  { regions: /^CH-VS$/, side: "peer", name: /^Labour Day$|^Christmas Eve$|^Whit Monday$/,
    see: "Wallis's eight days" },
  // The United Kingdom
  { regions: /^GB$/, side: "peer", name: /^Easter Monday/,
    see: "Easter Monday is no bank holiday in Scotland" },
  { regions: /^GB/, side: "both", name: /^Spring Bank Holiday$/i, years: [2002, 2012],
    see: "moved by Royal Proclamation to 4 June" },
  { regions: /^GB/, side: "ours", name: /^Golden Jubilee|^Wedding of Prince William/,
    see: "the Golden Jubilee (3 June 2002)" },
  { regions: /^GB-SCT$/, side: "peer", name: /^St Andrew.s Day/, years: [2000, 2006],
    see: "St Andrew's Day Bank Holiday (Scotland) Act 2007" },
  // Europe's other countries
  { regions: /^CZ$/, side: "peer", name: /^Good Friday$/, years: [2000, 2015],
    see: "zákon č. 359/2015 Sb." },
  { regions: /^ES$/, side: "peer", name: /substitute/,
    see: "each autonomous community's choice" },
  { regions: /^FI$/, side: "ours", name: /^(Midsummer|Christmas) Eve$/,
    see: "Working Hours Act" },
  { regions: /^IE$/, side: "ours", name: /^Day of Remembrance and Recognition$/,
    see: "18 March 2022" },
  { regions: /^IT$/, side: "both", name: /^Republic Day$/, years: [2000],
    see: "legge n. 336/2000" },
  { regions: /^NL$/, side: "ours", name: /^Liberation Day$/, see: "Algemene termijnenwet" },
  { regions: /^PL$/, side: "ours", name: /^Independence Centenary$/,
    see: "12 November 2018" },
  { regions: /^PT$/, side: "peer", name: /./, years: [2013, 2015], see: "Lei n.º 23/2012" },
  { regions: /^SE$/, side: "ours", name: /^Whit Monday$/, years: [2000, 2004],
    see: "SFS 2004:1320" },
  // The Americas and South Africa
  { regions: /^US$/, side: "ours", name: /^Veterans Day \(observed\)$/,
    see: "5 U.S.C. 6103(b)" },
  { regions: /^CA/, side: "ours", name: /^Canada Day \(observed\)$/,
    see: "Canada Day on a Sunday" },
  { regions: /^CA-BC$/, side: "peer", name: /^Family Day$/, years: [2000, 2012],
    see: "British Columbia 2013" },
  { regions: /^CA-(MB|ON)$/, side: "peer", name: /^(Family|Louis Riel) Day$/, years: [2000, 2007],
    see: "Manitoba and Ontario 2008" },
  { regions: /^CA-SK$/, side: "peer", name: /^Family Day$/, years: [2000, 2006],
    see: "Saskatchewan 2007" },
  { regions: /^CA-NS$/, side: "peer", name: /^Heritage Day$/, years: [2000, 2014],
    see: "Nova Scotia 2015" },
  { regions: /^CA-PE$/, side: "peer", name: /^Islander Day$/, years: [2000, 2008],
    see: "Prince Edward Island 2009" },
  { regions: /^CA-(BC|NT|PE|YT)$/, side: "ours",
    name: /^National Day for Truth and Reconciliation$/,
    see: "the National Day for Truth and Reconciliation is a general holiday" },
  { regions: /^CA-ON$/, side: "peer", name: /^Easter Monday$/,
    see: "Employment Standards Act 2000" },
  { regions: /^CA-(NT|YT)$/, side: "peer", name: /^(Easter Monday|Boxing Day)$/,
    see: "Easter Monday and Boxing Day are no statutory holidays" },
  { regions: /^CA-NU$/, side: "ours", name: /^Nunavut Day$/, see: "Nunavut Day is a general" },
  { regions: /^CA-PE$/, side: "peer", name: /^Gold Cup Parade Day$/, see: "Gold Cup Parade Day" },
  { regions: /^BR$/, side: "peer", name: /^Election Day$/, see: "second round" },
  { regions: /^ZA$/, side: "ours", name: /Election Day|Millennium Day|Christmas Day \(observed\)/,
    see: "Public Holidays Act s. 2A" },
  // Australia and New Zealand
  { regions: /^AU$/, side: "peer",
    name: /^(Easter Saturday|Easter Sunday|Boxing Day|Christmas Day \(substitute day\))/,
    see: "not holidays of every state by law" },
  { regions: /^AU$/, side: "ours", name: /^Christmas Day \(observed\)$/,
    see: "the whole country's Christmas Day on a Sunday" },
  { regions: /^AU-ACT$/, side: "both", name: /^Canberra Day$/, years: [2000, 2007],
    see: "Canberra Day was the third Monday" },
  { regions: /^AU-ACT$/, side: "peer", name: /^Reconciliation Day$/, years: [2000, 2017],
    see: "Reconciliation Day is a holiday from 2018" },
  { regions: /^AU-NSW$/, side: "peer", name: /^Anzac Day \(substitute day\)$/,
    see: "Public Holidays Act 2010" },
  { regions: /^AU-(NT|SA|QLD)$/, side: "peer", name: /^(Christmas|New Year.s) Eve$/,
    see: "from the evening only" },
  { regions: /^AU-NT$/, side: "peer", name: /^New Year.s Day$|^Boxing Day$/,
    see: "Public Holidays Act 1981 Sch. 2" },
  { regions: /^AU-NT$/, side: "both", name: /^Easter Sunday$/, years: [2022, 2030],
    see: "appointed under s. 6 for 2022 and 2023" },
  { regions: /^AU-QLD$/, side: "ours", name: /^Anzac Day$/, see: "keeps 25 April beside" },
  { regions: /^AU-QLD$/, side: "peer", name: /^Easter Sunday$/, years: [2000, 2016],
    see: "Queensland from 2017" },
  { regions: /^AU-QLD$/, side: "both", name: /^Queen.s Birthday$|^Queen.s Diamond Jubilee$/,
    years: [2000, 2015], see: "Queen's Birthday was the second Monday of June until 2011" },
  { regions: /^AU-QLD$/, side: "peer", name: /^Labour Day$/, years: [2013, 2015],
    see: "Labour Day the first Monday of October from 2013 to 2015" },
  { regions: /^AU-SA$/, side: "both", name: /^Adelaide Cup Day$/, years: [2000, 2005],
    see: "Adelaide Cup Day was the third Monday of May" },
  { regions: /^AU-SA$/, side: "ours", name: /^Christmas Day$|^Proclamation Day$/,
    see: "Holidays Act 1910" },
  { regions: /^AU-TAS$/, side: "peer", name: /^Easter Sunday$/,
    see: "Statutory Holidays Act 2000 names no Easter Sunday" },
  { regions: /^AU-VIC$/, side: "peer", name: /^Easter Sunday$/, years: [2000, 2015],
    see: "Victoria from 2016" },
  { regions: /^AU-VIC$/, side: "peer", name: /^AFL Grand Final Friday$/,
    see: "AFL Grand Final" },
  { regions: /^AU-WA$/, side: "both", name: /^Queen.s Birthday$/, years: [2011, 2012],
    see: "28 October 2011" },
  { regions: /^NZ$/, side: "peer", name: /^(Waitangi|ANZAC) Day \(substitute day\)$/i,
    years: [2000, 2013], see: "Holidays Amendment Act 2013" },
];

// The reference's list of the differences: its items, each with its text
// on one line. Its drift from kExplained (an entry whose `see` names no item
// or more than one, an item no entry names) fails the test, before the peer
// is sought, so that it is caught where the peer cannot be had too.
function referenceItems() {
  const file = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "docs",
                         "keywords.md");
  const text = fs.readFileSync(file, "utf8");
  const from = text.indexOf("**Checked against a peer**");
  const to = text.indexOf("\n## ", from);
  const items = [];
  for (const line of text.slice(from, to).split("\n")) {
    if (line.startsWith("- ")) items.push(line.slice(2));
    else if (line.startsWith("  ") && items.length > 0) items[items.length - 1] += " " + line.trim();
    else if (line.trim() !== "" && items.length > 0) items.push(null);  // a group's heading
  }
  return items.filter((item) => item !== null);
}

function attachReasons(items) {
  const problems = [];
  const used = new Set();
  for (const e of kExplained) {
    const found = items.filter((item) => item.includes(e.see));
    if (found.length !== 1) {
      problems.push(`"${e.see}" is in ${found.length} items of the reference's list, not 1`);
      continue;
    }
    e.reason = found[0];
    used.add(found[0]);
  }
  for (const item of items) {
    if (!used.has(item)) problems.push(`the reference lists a difference no entry explains: ${item}`);
  }
  return problems;
}

function explanationOf(region, side, name, year) {
  return kExplained.find((e) =>
    e.regions.test(region) && (e.side === side || e.side === "both") && e.name.test(name) &&
    (e.years === undefined || e.years.includes(year) ||
     (e.years.length === 2 && e.years[0] + 1 < e.years[1] && year >= e.years[0] &&
      year <= e.years[1])));
}

function options() {
  const args = process.argv.slice(2);
  const given = { first: 2000, last: 2030, regions: null, kalendro: null };
  for (let i = 0; i < args.length; i += 2) {
    const value = args[i + 1];
    if (args[i] === "--kalendro") given.kalendro = value;
    else if (args[i] === "--first") given.first = Number(value);
    else if (args[i] === "--last") given.last = Number(value);
    else if (args[i] === "--regions") given.regions = value.split(",");
    else {
      console.error(`compare_date_holidays: unknown option ${args[i]}`);
      process.exit(2);
    }
  }
  if (!given.kalendro) {
    console.error("compare_date_holidays: --kalendro PROGRAM is needed");
    process.exit(2);
  }
  return given;
}

// The peer, installed into `folder`; null when it cannot be had.
async function installPeer(folder) {
  const npm = spawnSync(
    "npm",
    ["install", "--prefix", folder, "--cache", path.join(folder, "cache"), "--no-audit",
     "--no-fund", "--no-update-notifier", "--loglevel=error", "date-holidays"],
    { encoding: "utf8", env: { ...process.env, npm_config_update_notifier: "false" } });
  if (npm.error || npm.status !== 0) {
    console.log(`npm install date-holidays failed: ${npm.error ?? npm.stderr.trim()}`);
    return null;
  }
  const main = path.join(folder, "node_modules", "date-holidays");
  const manifest = JSON.parse(fs.readFileSync(path.join(main, "package.json"), "utf8"));
  const module = await import(pathToFileURL(path.join(main, manifest.main ?? "index.js")).href);
  console.log(`peer: date-holidays ${manifest.version}`);
  return module.default ?? module;
}

function isoDate(serial) {
  const day = new Date(Date.UTC(1899, 11, 30) + serial * 86400000);
  return day.toISOString().slice(0, 10);
}

function serialOf(year, month, day) {
  return Math.round((Date.UTC(year, month - 1, day) - Date.UTC(1899, 11, 30)) / 86400000);
}

// Our days and names for the regions and years, from one batch run.
function ourDays(kalendro, regions, first, last) {
  const lines = [];
  const keys = [];
  const from = serialOf(first, 1, 1);
  const to = serialOf(last, 12, 31);
  for (const region of regions) {
    for (let serial = from; serial <= to; ++serial) {
      lines.push(`HOLIDAY\t${serial}\t${region}`);
      keys.push([region, serial]);
    }
  }
  const output = execFileSync(kalendro, ["--batch"], {
    input: lines.join("\n") + "\n", maxBuffer: 1 << 30, encoding: "utf8" });
  const answers = output.split("\n");
  const days = new Map(regions.map((r) => [r, new Map()]));
  keys.forEach(([region, serial], i) => {
    if (answers[i] !== "") days.get(region).set(isoDate(serial), answers[i]);
  });
  return days;
}

// The peer's public days of a region, or null when it has no such region.
function peerDays(Holidays, region, first, last) {
  const [country, subdivision] = region.split("-");
  const hd = new Holidays();
  const countries = hd.getCountries("en") ?? {};
  if (!(country in countries)) return null;
  if (subdivision !== undefined) {
    const states = hd.getStates(country, "en") ?? {};
    if (!(subdivision in states)) return null;
    hd.init(country, subdivision);
  } else {
    hd.init(country);
  }
  const days = new Map();
  for (let year = first; year <= last; ++year) {
    for (const holiday of hd.getHolidays(year, "en") ?? []) {
      if (holiday.type !== "public") continue;
      const date = holiday.date.slice(0, 10);
      if (Number(date.slice(0, 4)) !== year) continue;
      const name = days.has(date) ? `${days.get(date)}; ${holiday.name}` : holiday.name;
      days.set(date, name);
    }
  }
  return days;
}

async function main() {
  const given = options();
  const problems = attachReasons(referenceItems());
  if (problems.length > 0) {
    for (const p of problems) console.log(`reference drift: ${p}`);
    return 1;
  }
  const regions = given.regions ?? execFileSync(given.kalendro, ["--regions"], { encoding: "utf8" })
    .split("\n").filter((l) => l !== "").map((l) => l.split("\t")[0]);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kalendro-peer-"));
  let failed = 0;
  try {
    const Holidays = await installPeer(folder);
    if (Holidays === null) {
      console.log("skipped: the npm package date-holidays cannot be installed here");
      return kSkipped;
    }
    const ours = ourDays(given.kalendro, regions, given.first, given.last);
    let compared = 0;
    for (const region of regions) {
      const theirs = peerDays(Holidays, region, given.first, given.last);
      if (theirs === null) {
        console.log(`${region}: not a region of the peer; not compared`);
        continue;
      }
      const mine = ours.get(region);
      const all = new Set([...mine.keys(), ...theirs.keys()]);
      const differences = [...all].filter((d) => mine.has(d) !== theirs.has(d)).sort();
      const lines = [];
      let explained = 0;
      for (const d of differences) {
        const side = mine.has(d) ? "ours" : "peer";
        const name = side === "ours" ? mine.get(d) : theirs.get(d);
        const why = explanationOf(region, side, name, Number(d.slice(0, 4)));
        if (why !== undefined) ++explained;
        const mark = why === undefined ? "" : ` [law on our side: ${why.reason}]`;
        lines.push(`  ${d} ${side} only: ${name}${mark}`);
      }
      const counted = all.size - explained;
      const agreement = counted === 0 ? 1 : 1 - (differences.length - explained) / counted;
      const raw = all.size === 0 ? 1 : 1 - differences.length / all.size;
      const verdict = agreement >= kAgreement ? "ok" : "FAILS";
      if (agreement < kAgreement) ++failed;
      ++compared;
      console.log(`${region}: agreement ${agreement.toFixed(4)} (${raw.toFixed(4)} before ` +
                  `${explained} explained) over ${all.size} days, ${differences.length} ` +
                  `differences: ${verdict}`);
      for (const line of lines) console.log(line);
    }
    console.log(`${compared} regions compared, ${failed} below ${kAgreement}`);
    console.log(`${compared - failed} passed, ${failed} failed`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return failed === 0 ? 0 : 1;
}

process.exitCode = await main();
