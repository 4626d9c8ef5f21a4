// The customer form's values and the records built from them. A side of an
// account keeps the form it was given: the number 0 until it is typed into
// (or the value stored before, in Edit), then the typed text, exactly.
import type {
  Amount,
  Balance,
  CustomerDetails,
  CustomerRecord,
  CustomerSummary,
  NewCustomer,
} from "../store/records";
import { readDecimal, type DateTimeText, type TypedText } from "../lib/values";

export type FormMode = "Add" | "Edit";

export interface CustomerFormValues {
  customerDetails: CustomerDetails;
  cash: Balance;
  fine: Balance;
}

export type Account = "cash" | "fine";
export type Side = keyof Balance;

export function emptyCustomerForm(): CustomerFormValues {
  return {
    customerDetails: { name: "", p_no: "" },
    cash: { jama: 0, baki: 0 },
    fine: { jama: 0, baki: 0 },
  };
}

/** The form opened on a stored customer, every value as stored. */
export function customerFormOf(record: CustomerSummary): CustomerFormValues {
  return {
    customerDetails: { ...record.customerDetails },
    cash: { ...record.cash },
    fine: { ...record.fine },
  };
}

export function withDetail(
  form: CustomerFormValues,
  field: keyof CustomerDetails,
  text: TypedText,
): CustomerFormValues {
  return { ...form, customerDetails: { ...form.customerDetails, [field]: text } };
}

export function withSide(
  form: CustomerFormValues,
  account: Account,
  side: Side,
  text: TypedText,
): CustomerFormValues {
  return { ...form, [account]: { ...form[account], [side]: text } };
}

/** What Add stores: no `id` (the store gives it) and no `invoices` yet. */
export function newCustomer(form: CustomerFormValues, date: DateTimeText): NewCustomer {
  return { ...editedFields(form), date };
}

/** What Edit writes; `date` and `invoices` stay as stored. */
export function editedFields(
  form: CustomerFormValues,
): Pick<CustomerRecord, "customerDetails" | "cash" | "fine"> {
  return { customerDetails: form.customerDetails, cash: form.cash, fine: form.fine };
}

/**
 * What an account field shows: the stored value exactly, a negative one
 * included; blank for the number 0 or an empty text, where the field shows
 * its placeholder.
 */
export function shownAmount(value: Amount): string {
  return value === 0 || value === "" || value === undefined ? "" : String(value);
}

const ACCOUNT_WORDS: Record<Account, string> = { cash: "Cash", fine: "Fine" };

/**
 * Why a side's value is refused: a negative amount belongs on the account's
 * other side ("-500" under Cash Baki is 500 Jama). The empty text when it is
 * taken.
 */
export function sideRefusal(value: Amount, account: Account, side: Side): string {
  if (!(readDecimal(value) < 0)) return "";
  const [own, other] = side === "jama" ? ["Jama", "Baki"] : ["Baki", "Jama"];
  return (
    `A negative ${own} is a ${other}: enter it under ` +
    `${ACCOUNT_WORDS[account]} ${other}, without the minus.`
  );
}

/**
 * Whether an edit changes an account: a side whose amount reads otherwise
 * than it did (the same amount in another form, "500" for 500, is no change).
 */
export function balancesChanged(before: CustomerFormValues, form: CustomerFormValues): boolean {
  return (["cash", "fine"] as const).some((account) =>
    (["jama", "baki"] as const).some(
      (side) => !Object.is(readDecimal(before[account][side]), readDecimal(form[account][side])),
    ),
  );
}
