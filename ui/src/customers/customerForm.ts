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
import { readDecimal, type DateTimeText, type TypedText } from "../store/values";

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

/** An account field shows its value only while it is above 0. */
export function shownAmount(value: Amount): string {
  return readDecimal(value) > 0 ? String(value) : "";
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
