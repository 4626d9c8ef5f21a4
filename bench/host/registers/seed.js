// Run inside the page by the test build: stores COUNT customers straight into
// IndexedDB, once the page has created its database.
const COUNT = 10000;
for (let i = 0; i < 200; i++) {
  const dbs = await indexedDB.databases();
  if (dbs.some((d) => d.name === "Inventory")) break;
  await new Promise((r) => setTimeout(r, 50));
}
const db = await new Promise((resolve, reject) => {
  const request = indexedDB.open("Inventory");
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});
await new Promise((resolve, reject) => {
  const tx = db.transaction("Customers", "readwrite");
  const store = tx.objectStore("Customers");
  for (let i = 0; i < COUNT; i++) {
    store.add({
      customerDetails: { name: `Customer ${i}`, p_no: String(9000000000 + i) },
      cash: { jama: "1500.000", baki: 0 },
      fine: { jama: 0, baki: "12.345" },
      date: "15/12/2026, 10:32:33 am",
    });
  }
  tx.oncomplete = resolve;
  tx.onerror = () => reject(tx.error);
});
db.close();
return COUNT;
