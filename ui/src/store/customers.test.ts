import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { addCustomer, addCustomers, deleteCustomer, updateCustomer } from "./customers";
import { db } from "./db";
import { invoiceEntry } from "./invoices";
import { formCustomer, sampleSnapshot } from "../../fixtures/sampleInvoice";
import { summaryOf } from "./summaries";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const customer = formCustomer;

const REFUSED = { ok: false, reason: expect.stringMatching(/\S/) };

describe("customer writes", () => {
  it("adds a customer as given, under a new key", async () => {
    expect(await addCustomer(customer("Asha", "09876"))).toEqual({ ok: true, value: 1 });
    expect(await addCustomer(customer("Ravi", "9000"))).toEqual({ ok: true, value: 2 });
    expect(await db.Customers.get(1)).toEqual({ ...customer("Asha", "09876"), id: 1 });
  });

  it("refuses a phone number another customer has, on add and on update, writing nothing", async () => {
    await addCustomer(customer("Asha", "111"));
    await addCustomer(customer("Ravi", "222"));
    const before = await db.Customers.toArray();

    expect(await addCustomer(customer("Mira", "111"))).toEqual(REFUSED);
    const edit = { ...customer("Ravi", "111"), cash: { jama: 0, baki: 5 } };
    expect(await updateCustomer(2, edit)).toEqual(REFUSED);
    expect(await db.Customers.toArray()).toEqual(before);
  });

  it("adds an import's customers with their summaries, or none when one phone is taken", async () => {
    await addCustomer(customer("Asha", "111"));
    const before = await db.Customers.toArray();
    const logged = await db.Log.count();
    const refused = await addCustomers(
      [customer("Ravi", "222"), customer("Mira", "111")],
      "Customers.csv",
    );
    expect(refused).toEqual(REFUSED);
    expect(await db.Customers.toArray()).toEqual(before);
    expect(await db.Summaries.count()).toBe(1);
    expect(await db.Log.count()).toBe(logged);

    const added = [customer("Ravi", "222"), customer("Mira", "333")];
    expect(await addCustomers(added, "Customers.csv")).toEqual({ ok: true, value: [2, 3] });
    // one entry in the log, naming the file and holding the records added
    expect((await db.Log.toArray()).slice(logged)).toMatchObject([
      {
        kind: "import",
        store: "Customers",
        after: { file: "Customers.csv", records: added.map((c, i) => ({ ...c, id: i + 2 })) },
      },
    ]);
    expect(await db.Customers.get(3)).toEqual({ ...customer("Mira", "333"), id: 3 });
    expect(await db.Summaries.get(3)).toEqual(summaryOf({ ...customer("Mira", "333"), id: 3 }));
  });

  it("adds a large import in parts, yet all or nothing: a phone taken in the last part writes none", async () => {
    await addCustomer(customer("Asha", "111"));
    const many = Array.from({ length: 1_200 }, (_, i) => customer(`C${i}`, String(5_000 + i)));
    expect(await addCustomers([...many, customer("Late", "111")])).toEqual(REFUSED);
    expect(await db.Customers.count()).toBe(1);
    expect(await db.Summaries.count()).toBe(1);

    const added = await addCustomers(many);
    expect(added.ok && added.value).toEqual(many.map((_, i) => i + 2));
    expect(await db.Summaries.get(1_201)).toEqual(summaryOf({ ...many[1_199], id: 1_201 }));
  });

  it("updates the named fields and keeps the date and the invoices", async () => {
    await db.Customers.add({ ...customer("Asha", "111"), invoices: [] });
    const fields = {
      customerDetails: { name: "Asha K", p_no: "111" },
      cash: { jama: 0, baki: "40" },
      fine: { jama: 1, baki: 0 },
    };
    expect(await updateCustomer(1, fields)).toEqual({ ok: true, value: undefined });
    expect(await db.Customers.get(1)).toEqual({
      ...fields,
      date: "07/12/2023, 3:04:05 pm",
      id: 1,
      invoices: [],
    });
  });

  it("gives back the deleted customer whole, and nothing for a key no customer has", async () => {
    await db.Customers.add({ ...customer("Asha", "111"), invoices: [] });
    const record = await db.Customers.get(1);
    expect(await deleteCustomer(1)).toEqual({
      ok: true,
      value: { record, putBack: expect.any(Function) },
    });
    expect(await db.Customers.count()).toBe(0);
    expect(await deleteCustomer(1)).toEqual({ ok: true, value: undefined });
    // put back whole, it is the customer it was
    await db.Customers.add(record!);
    expect(await db.Customers.get(1)).toEqual(record);
  });

  it("gives the store's reason when a delete fails", async () => {
    await addCustomer(customer("Asha", "111"));
    db.close();
    expect(await deleteCustomer(1)).toEqual({
      ok: false,
      reason: expect.stringMatching(/closed/i),
    });
    await db.open();
    expect(await db.Customers.count()).toBe(1);
  });

  it("puts a deleted customer back whole: key, fields in order, invoices and summary", async () => {
    await addCustomer(customer("Asha", "111"));
    await addCustomer(customer("Ravi", "222"));
    await updateCustomer(1, customer("Asha", "111"));
    await db.Customers.update(1, { invoices: [invoiceEntry(sampleSnapshot())] });
    const record = (await db.Customers.get(1))!;
    const deleted = await deleteCustomer(1);
    if (!deleted.ok || !deleted.value) throw new Error("not deleted");

    expect(await deleted.value.putBack()).toEqual({ ok: true, value: undefined });
    expect(JSON.stringify(await db.Customers.get(1))).toBe(JSON.stringify(record));
    expect(await db.Summaries.get(1)).toEqual(summaryOf(record));
  });

  it("refuses to put a customer back over its phone number, now another's, writing nothing", async () => {
    await addCustomer(customer("Asha", "111"));
    const deleted = await deleteCustomer(1);
    await addCustomer(customer("Mira", "111"));
    if (!deleted.ok || !deleted.value) throw new Error("not deleted");
    expect(await deleted.value.putBack()).toEqual(REFUSED);
    expect((await db.Summaries.toArray()).map((s) => s.id)).toEqual([2]);
  });
});
