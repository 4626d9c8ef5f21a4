// The total of the shop's printed invoices in words ("Rupees One Lakh
// Twenty-Three Thousand Four Hundred Fifty-Six and paise fifty"). The words
// start from the figure rounded to paise, as rupeesText rounds it, so they
// always say what the figure shows.
import { roundedText } from "../lib/values";

const ONES = [
  "Zero",
  "One",
  "Two",
  "Three",
  "Four",
  "Five",
  "Six",
  "Seven",
  "Eight",
  "Nine",
  "Ten",
  "Eleven",
  "Twelve",
  "Thirteen",
  "Fourteen",
  "Fifteen",
  "Sixteen",
  "Seventeen",
  "Eighteen",
  "Nineteen",
];
const TENS = ["", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"];

function belowHundred(n: number): string {
  if (n < 20) return ONES[n];
  const unit = n % 10;
  return TENS[Math.floor(n / 10)] + (unit ? `-${ONES[unit]}` : "");
}

const CRORE = 10_000_000n;

/**
 * A whole number above zero in words, the Indian way. Whatever stands above
 * a crore is itself said in words before "Crore", so there is no largest
 * number: 10^12 is "One Lakh Crore", 10^14 "One Crore Crore".
 */
function wholeWords(n: bigint): string {
  const parts: string[] = [];
  if (n >= CRORE) {
    parts.push(`${wholeWords(n / CRORE)} Crore`);
    n %= CRORE;
  }
  let rest = Number(n); // below a crore: exact as a number
  const scales: [number, string][] = [
    [100_000, "Lakh"],
    [1000, "Thousand"],
  ];
  for (const [scale, name] of scales) {
    if (rest >= scale) {
      parts.push(`${belowHundred(Math.floor(rest / scale))} ${name}`);
      rest %= scale;
    }
  }
  if (rest >= 100) {
    parts.push(`${ONES[Math.floor(rest / 100)]} Hundred`);
    rest %= 100;
  }
  if (rest > 0) parts.push(belowHundred(rest));
  return parts.join(" ");
}

/**
 * An amount in rupees and paise in words, rounded to paise as rupeesText
 * rounds it: "Rupees Zero", "Rupees Five and paise five", "Minus Rupees
 * Ten". undefined for a value that is no number, which prints no words.
 */
export function amountInWords(value: unknown): string | undefined {
  const rounded = roundedText(value, 2);
  if (rounded === undefined) return undefined;
  const [, sign, whole, paise] = /^(-?)(\d+)\.(\d\d)$/.exec(rounded)!;
  const rupees = BigInt(whole);
  const cents = Number(paise);
  const words = `Rupees ${rupees === 0n ? ONES[0] : wholeWords(rupees)}`;
  const withPaise = cents > 0 ? `${words} and paise ${belowHundred(cents).toLowerCase()}` : words;
  return sign === "-" ? `Minus ${withPaise}` : withPaise;
}
