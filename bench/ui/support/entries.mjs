// Receipts made without a sale, as the page stores them.

/** `count` receipts of ₹ 10, the first `firstCount` for customer 1, the others spread over `customers`. */
export function cashReceipts(count, customers, firstCount = 0) {
  return Array.from({ length: count }, (_, i) => {
    const customer = i < firstCount ? 1 : 2 + (i % (customers - 1));
    return {
      number: `RC/26-27/${String(i + 1).padStart(4, "0")}`,
      customer,
      customerDetails: { name: `Customer ${customer}`, p_no: String(9_000_000_000 + customer - 1) },
      date: "15/12/2026, 11:30:00 am",
      saved: "15/12/2026, 11:30:00 am",
      kind: "cashIn",
      figures: { cash: 10, weight: 0, tunch: 0, fine: 0, bhaw: 0 },
      change: { fine: "0.000", cash: "10.000" },
      note: "",
      before: { fine: { jama: 0, baki: 0 }, cash: { jama: 0, baki: "1500" } },
      after: { fine: { jama: 0, baki: 0 }, cash: { jama: 0, baki: "1490.000" } },
      id: i + 1,
    };
  });
}
