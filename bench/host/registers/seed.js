// Run inside the page by the test build, after the page's database helpers
// (ui/e2e/support/inventoryInPage.js): stores COUNT customers straight into
// IndexedDB, once the page has created its database.
const COUNT = 10000;
const customers = Array.from({ length: COUNT }, (_, i) => ({
  customerDetails: { name: `Customer ${i}`, p_no: String(9000000000 + i) },
  cash: { jama: "1500.000", baki: 0 },
  fine: { jama: 0, baki: "12.345" },
  date: "15/12/2026, 10:32:33 am",
}));
await withInventory((db) => putRecords(db, "Customers", customers));
return COUNT;
