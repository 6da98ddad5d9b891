// The node twin against the native deckslab-report on random sheets: the
// same standard output, standard error and exit status for every command line.
//
//   node random_sheets.mjs TWIN.js NATIVE_REPORT SOURCE_DIR [COUNT] [SEED]
//
// Field texts are mostly plausible designs with random digits, mixed with
// texts that end a run (zeros, negatives, huge and tiny exponents, commas,
// blanks, words) and with profile table choices, so that the sheets, the
// errors and the points where a run stops are all compared.
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';

const [twin, nativeReport, sourceDir] = process.argv.slice(2, 5).map((p) => resolve(p));
const count = Number(process.argv[5] ?? 300);
let seed = Number(process.argv[6] ?? 20261216) >>> 0;

// xorshift32: the same sheets on every run for a given seed.
function random() {
  seed ^= seed << 13;
  seed >>>= 0;
  seed ^= seed >>> 17;
  seed ^= seed << 5;
  seed >>>= 0;
  return seed / 2 ** 32;
}
const pick = (items) => items[Math.floor(random() * items.length)];

// A number between low and high with 0 to 6 random decimals.
function plausible(low, high) {
  return (low + random() * (high - low)).toFixed(Math.floor(random() * 7));
}
const odd = ['0', '-1', '1e308', '1e-320', '4e4931', '1e5000', '', ' ', '.', '5.', '.5', '+2', ' 3 ', '1,5', '2.4m',
  'abc', '1E', '0.000001', '123456789012345678901234567890', '1e-5', '-0'];

const ranges = {
  B1: [20, 80], B2: [5, 40], B3: [20, 100], hs: [30, 120], hc: [50, 200], TK: [0.5, 2], L: [1, 6], Is: [20, 400],
  SDL: [0, 5], CONS: [0, 3], LIVE: [0, 10], fa: [200, 450], fc: [7, 40], Ec: [20000, 40000],
};

function randomArgs() {
  const args = [];
  for (const [name, [low, high]] of Object.entries(ranges)) {
    const roll = random();
    if (roll < 0.03) args.push(`--${name}=${pick(odd)}`);
    else if (roll < 0.9) args.push(`--${name}=${plausible(low, high)}`);
    // otherwise the default text
  }
  const roll = random();
  if (roll < 0.15) args.push(`--table=${join(sourceDir, 'examples', 'SECTION.TXT')}`, `--entry=${Math.floor(random() * 18) - 1}`);
  else if (roll < 0.2) args.push('--decimal-separator=,', ...args.splice(0).map((a) => a.replace('.', ',')));
  return args;
}

function run(command, args) {
  return new Promise((done) => {
    const child = spawn(command[0], [...command.slice(1), ...args]);
    const out = [];
    const err = [];
    child.stdout.on('data', (d) => out.push(d));
    child.stderr.on('data', (d) => err.push(d));
    child.on('close', (status) => done({ status, stdout: Buffer.concat(out).toString(), stderr: Buffer.concat(err).toString() }));
  });
}

// First a sheet whose digits tell x87 extended precision from a wider or
// narrower type (x=38.42 in x87, 38.41 in IEEE quad), then the random ones.
const cases = [['--Is=100', '--fa=235.903061895877073084193398244678974151611328125'],
  ...Array.from({ length: count }, randomArgs)];
let failed = 0;
const outcomes = { 0: 0, 1: 0, 2: 0 };
let next = 0;
async function worker() {
  while (next < cases.length) {
    const args = cases[next++];
    const [expected, actual] = await Promise.all([run([nativeReport], args), run(['node', twin], args)]);
    outcomes[expected.status] = (outcomes[expected.status] ?? 0) + 1;
    for (const part of ['status', 'stdout', 'stderr']) {
      if (expected[part] !== actual[part]) {
        failed += 1;
        console.log(`FAIL ${part} differs for: ${args.join(' ')}`);
        break;
      }
    }
  }
}
await Promise.all([worker(), worker()]);
console.log(`sheets: ${cases.length - failed} equal, ${failed} differ ` +
  `(native exit status 0: ${outcomes[0]}, 1: ${outcomes[1]}, 2: ${outcomes[2]})`);
process.exit(failed === 0 ? 0 : 1);
