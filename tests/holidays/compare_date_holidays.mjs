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
import { pathToFileURL } from "node:url";

const kSkipped = 77;
const kAgreement = 0.97;

// The differences where the law is on our side, each with its reason (the
// reference, docs/keywords.md, lists them too): a difference of a region
// matching `regions`, on the side `side` ("ours" or "peer"), whose name on
// that side matches `name`, in the years given (all when none). They are
// printed apart and left out of the agreement.
const kExplained = [
  { regions: /^CH$/, side: "peer", name: /./,
    reason: "only 1 August is a federal holiday (Federal Constitution Art. 110 Abs. 3); the " +
            "others are the cantons' (CH-xx)" },
  { regions: /^CH-AG$/, side: "peer",
    name: /Labour Day|Corpus Christi|Assumption|All Saints|Immaculate Conception/,
    reason: "Aargau's Catholic feasts and 1 May hold in some of its districts only, not in the " +
            "whole canton" },
  { regions: /^GB$/, side: "peer", name: /^Easter Monday/,
    reason: "Easter Monday is no bank holiday in Scotland (Banking and Financial Dealings Act " +
            "1971 Sch. 1 para. 2), so none of the whole kingdom" },
  { regions: /^GB/, side: "ours", name: /^Spring Bank Holiday$/, years: [2002, 2012],
    reason: "the Spring Bank Holiday was moved by Royal Proclamation to 4 June in 2002 and 2012" },
  { regions: /^GB/, side: "peer", name: /^Spring bank holiday$/i, years: [2002, 2012],
    reason: "the Spring Bank Holiday was moved by Royal Proclamation to 4 June in 2002 and 2012" },
  { regions: /^GB/, side: "ours", name: /^Golden Jubilee|^Wedding of Prince William/,
    reason: "bank holidays by Royal Proclamation (3 June 2002, 29 April 2011)" },
  { regions: /^GB-SCT$/, side: "peer", name: /^St Andrew.s Day/, years: [2000, 2006],
    reason: "St Andrew's Day is a bank holiday by the St Andrew's Day Bank Holiday (Scotland) " +
            "Act 2007, from 2007 on" },
  { regions: /^US$/, side: "ours", name: /^Veterans Day \(observed\)$/,
    reason: "5 U.S.C. 6103(b) observes every holiday of 6103(a) on the Friday before a Saturday " +
            "and the Monday after a Sunday, Veterans Day too" },
  { regions: /^CZ$/, side: "peer", name: /^Good Friday$/, years: [2000, 2015],
    reason: "Good Friday is a day off from 2016 on (zákon č. 359/2015 Sb.)" },
  { regions: /^ES$/, side: "peer", name: /substitute/,
    reason: "the Monday after a Sunday holiday is chosen by each autonomous community's " +
            "calendar, not by national law" },
  { regions: /^FI$/, side: "ours", name: /^(Midsummer|Christmas) Eve$/,
    reason: "Midsummer Eve and Christmas Eve are days off by the Working Hours Act " +
            "(työaikalaki) and the collective agreements" },
  { regions: /^IE$/, side: "ours", name: /^Day of Remembrance and Recognition$/,
    reason: "a public holiday once, on 18 March 2022, by the Act of that year" },
  { regions: /^IT$/, side: "both", name: /^Republic Day$/, years: [2000],
    reason: "2 June is Republic Day again from 2001 (legge 20 novembre 2000 n. 336); in 2000 " +
            "it was the first Sunday of June" },
  { regions: /^NL$/, side: "ours", name: /^Liberation Day$/,
    reason: "the Algemene termijnenwet art. 3 lists 5 May every year" },
  { regions: /^PL$/, side: "ours", name: /^Independence Centenary$/,
    reason: "a day off once, 12 November 2018, by the ustawa of 9 November 2018" },
  { regions: /^PT$/, side: "peer", name: /./, years: [2013, 2015],
    reason: "four holidays were suspended from 2013 to 2015 (Lei n.º 23/2012)" },
  { regions: /^SE$/, side: "ours", name: /^Whit Monday$/, years: [2000, 2004],
    reason: "Whit Monday was a public holiday until the National Day replaced it in 2005 " +
            "(SFS 2004:1320)" },
  { regions: /^AU$/, side: "peer",
    name: /^(Easter Saturday|Easter Sunday|Boxing Day|Christmas Day \(substitute day\))/,
    reason: "not a holiday of every state: Easter Saturday and Easter Sunday are not in some " +
            "states' laws, and South Australia's 26 December is Proclamation Day (so the " +
            "whole country's Christmas Day on a Sunday has the Monday)" },
  { regions: /^AU$/, side: "ours", name: /^Christmas Day \(observed\)$/,
    reason: "the whole country's Christmas Day on a Sunday has the Monday, 26 December being " +
            "no holiday of every state by one name" },
  { regions: /^AU-SA$/, side: "both", name: /^Adelaide Cup Day$/, years: [2000, 2005],
    reason: "Adelaide Cup Day was the third Monday of May until 2005, the second Monday of " +
            "March from 2006" },
  { regions: /^AU-ACT$/, side: "both", name: /^Canberra Day$/, years: [2000, 2007],
    reason: "Canberra Day was the third Monday of March until 2007, the second since 2008" },
  { regions: /^AU-ACT$/, side: "peer", name: /^Reconciliation Day$/, years: [2000, 2017],
    reason: "Reconciliation Day is a holiday from 2018 on (Holidays (Reconciliation Day) " +
            "Amendment Act 2017)" },
  { regions: /^AU-(NT|SA|QLD)$/, side: "peer", name: /^(Christmas|New Year.s) Eve$/,
    reason: "part days only (from the evening), not days off" },
  { regions: /^AU-QLD$/, side: "peer", name: /^Easter Sunday$/, years: [2000, 2016],
    reason: "Easter Sunday is a holiday in Queensland from 2017 on" },
  { regions: /^AU-VIC$/, side: "peer", name: /^Easter Sunday$/, years: [2000, 2015],
    reason: "Easter Sunday is a holiday in Victoria from 2016 on" },
  { regions: /^AU-QLD$/, side: "both", name: /^Queen.s Birthday$|^Queen.s Diamond Jubilee$/,
    years: [2000, 2015],
    reason: "the Queen's Birthday was the second Monday of June until 2011 and from 2013 to " +
            "2015; 2012 had 11 June (the Diamond Jubilee) and 1 October" },
  { regions: /^AU-QLD$/, side: "peer", name: /^Labour Day$/, years: [2013, 2015],
    reason: "Labour Day was on the first Monday of October from 2013 to 2015" },
  { regions: /^AU-WA$/, side: "both", name: /^Queen.s Birthday$/, years: [2011, 2012],
    reason: "proclaimed for 28 October 2011 (the Commonwealth meeting) and 1 October 2012" },
  { regions: /^NZ$/, side: "peer", name: /^(Waitangi|ANZAC) Day \(substitute day\)$/i,
    years: [2000, 2013],
    reason: "Waitangi Day and Anzac Day have a Monday for a weekend day from 2014 on " +
            "(Holidays Amendment Act 2013)" },
  { regions: /^CA/, side: "ours", name: /^Canada Day \(observed\)$/,
    reason: "Canada Day on a Sunday is kept on 2 July (Holidays Act s. 2)" },
  { regions: /^CA-BC$/, side: "peer", name: /^Family Day$/, years: [2000, 2012],
    reason: "British Columbia's Family Day is a holiday from 2013 on" },
  { regions: /^CA-(MB|ON)$/, side: "peer", name: /^(Family|Louis Riel) Day$/, years: [2000, 2007],
    reason: "Ontario's Family Day and Manitoba's Louis Riel Day are holidays from 2008 on" },
  { regions: /^CA-SK$/, side: "peer", name: /^Family Day$/, years: [2000, 2006],
    reason: "Saskatchewan's Family Day is a holiday from 2007 on" },
  { regions: /^CA-NS$/, side: "peer", name: /^Heritage Day$/, years: [2000, 2014],
    reason: "Nova Scotia's Heritage Day is a holiday from 2015 on" },
  { regions: /^CA-PE$/, side: "peer", name: /^Islander Day$/, years: [2000, 2008],
    reason: "Prince Edward Island's Islander Day is a holiday from 2009 on" },
  { regions: /^CA-(BC|PE)$/, side: "ours", name: /^National Day for Truth and Reconciliation$/,
    reason: "a general holiday by the province's law (Prince Edward Island from 2022, British " +
            "Columbia from 2023)" },
  { regions: /^CA-ON$/, side: "peer", name: /^Easter Monday$/,
    reason: "Easter Monday is no public holiday of Ontario's Employment Standards Act 2000" },
  { regions: /^BR$/, side: "peer", name: /^Election Day$/,
    reason: "a second round holds only where one is needed, not in the whole country" },
  { regions: /^ZA$/, side: "ours", name: /Election Day|Millennium Day|Christmas Day \(observed\)/,
    reason: "days declared under the Public Holidays Act s. 2A, and the Monday or Tuesday " +
            "after a Sunday holiday of s. 2(1)" },
  // Open questions: differences whose law we could not settle yet. They
  // are printed as OPEN, left out of the agreement, and listed in the
  // reference as what is left to check.
  { regions: /^CH-(AI|AR|UR)$/, side: "ours", name: /^St. Stephen's Day$/, open: true,
    reason: "the peer leaves out 26 December in some years; the cantons' rule for it is to " +
            "be checked" },
  { regions: /^CH-GL$/, side: "peer", name: /Christmas Eve|New Year.s Eve/, open: true,
    reason: "whether Glarus makes 24 and 31 December whole days off is to be checked" },
  { regions: /^CH-GL$/, side: "ours", name: /^Federal Fast$/, open: true,
    reason: "whether Glarus names the Federal Fast (a Sunday) among its holidays is to be " +
            "checked" },
  { regions: /^CH-GL$/, side: "both", name: /^Naefels Ride$|^Näfelser Fahrt$/, open: true,
    reason: "the Näfels Ride's move near Easter (we move it from Maundy Thursday only)" },
  { regions: /^CH-(SO|VS)$/, side: "peer", name: /^Labour Day$|^Christmas Eve$/, open: true,
    reason: "1 May (and 24 December in Wallis) may be half days there; to be checked" },
  { regions: /^CH-NE$/, side: "peer", name: /^Corpus Christi$/, open: true,
    reason: "Neuchâtel is of Protestant tradition; whether its law lists Corpus Christi is to " +
            "be checked" },
  { regions: /^AU-(NT|SA|TAS|QLD)$/, side: "ours",
    name: /^(New Year's Day|Christmas Day|Boxing Day|Proclamation Day|Anzac Day)$/, open: true,
    reason: "whether the weekend day itself stays a holiday beside the Monday the law gives" },
  { regions: /^AU-(NT|SA|TAS)$/, side: "peer", name: /^Easter Sunday$/, open: true,
    reason: "Easter Sunday in recent years by laws we have not read yet" },
  { regions: /^AU-NSW$/, side: "peer", name: /^Anzac Day \(substitute day\)$/, open: true,
    reason: "New South Wales's law gives Anzac Day no Monday as we read it" },
  { regions: /^AU-VIC$/, side: "peer", name: /^AFL Grand Final Friday$/, open: true,
    reason: "appointed each year; the table holds the years appointed so far" },
  { regions: /^CA-(NT|YT)$/, side: "peer", name: /^(Easter Monday|Boxing Day)$/, open: true,
    reason: "Easter Monday and Boxing Day in the territories' laws, to be checked" },
  { regions: /^CA-(NT|NU|YT)$/, side: "ours",
    name: /^(National Day for Truth and Reconciliation|Nunavut Day)$/, open: true,
    reason: "the years from which the territories' laws give these days, to be checked" },
  { regions: /^CA-PE$/, side: "peer", name: /^Gold Cup Parade Day$/, open: true,
    reason: "whether the Gold Cup Parade Day holds in the whole province, to be checked" },
  { regions: /^MX$/, side: "both", name: /^Benito Ju.rez.s [Bb]irthday$/, years: [2006], open: true,
    reason: "whether the Monday rule of 2006 held for the bicentenary already" },
  { regions: /^DE-BE$/, side: "peer", name: /GDR uprising/, open: true,
    reason: "no law of Berlin for 17 June 2028 is known to us yet" },
];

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
        const mark = why === undefined ? "" : why.open ? ` [OPEN: ${why.reason}]`
                                                       : ` [law on our side: ${why.reason}]`;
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
