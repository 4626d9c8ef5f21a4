// The ledger under faults, in the real window under Xvfb: the program killed
// outright while it saves an invoice or an entry or restores a backup, and
// two windows writing to the same profile at once. The page is driven by its visible
// controls (page_driver.js), so these are the page's own writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "host_process.hpp"

namespace varnello::testing {
namespace {

using nlohmann::json;
using Victims = HostProcess::Victims;

// Starts the program on `home` with `script` (after the page driver) and
// leaves it running.
std::unique_ptr<HostProcess> start(const ThrowawayHome& home, const std::string& name,
                                   const std::string& script) {
  return start_with_script(home, name, driven_script(script));
}

json result_of(HostProcess& host, std::chrono::milliseconds timeout = 60s) {
  return script_result(host, timeout);
}

// The books' checks shared by the sweeps: whether the edit log's chain is
// whole (each entry's SHA-256 as the page works it out), and whether the
// records of a series carry the numbers 1, 2, 3, ... as the series gave
// them, each with its "save" entry in the log and no number given without
// its record.
constexpr std::string_view books_checks = R"js(
  async function chainWhole(log) {
    let prev = "";
    for (const [i, entry] of log.entries()) {
      if (entry.id !== i + 1 || entry.prev !== prev) return false;
      const { id, at, kind, action, store, key, customer, before, after, reason, origin } = entry;
      const fields = [id, at, kind, action, store, key, customer, before, after, reason];
      if (origin !== undefined) fields.push(origin);
      const text = new TextEncoder().encode(`${prev}\n${JSON.stringify(fields)}`);
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", text));
      const hex = [...digest].map((byte) => byte.toString(16).padStart(2, "0")).join("");
      if (hex !== entry.hash) return false;
      prev = entry.hash;
    }
    return true;
  }
  function seriesAgrees(records, numberOf, series, log, kind) {
    const saves = log.filter((entry) => entry.kind === kind && entry.action === "save");
    return (
      (series?.last ?? 0) === records.length &&
      records.every((record, i) => String(numberOf(record)).endsWith(`/${String(i + 1).padStart(4, "0")}`)) &&
      saves.length === records.length &&
      saves.every((entry, i) => entry.key === records[i].id)
    );
  }
  const alike = (a, b) => JSON.stringify(a) === JSON.stringify(b);
)js";

// Whether the customer's invoice list and the "Invoices" store hold the same
// invoices, and how many; and whether each has its bill number and its log
// entry, the number series stands at the last, and the customer's accounts
// (the record's and the summary's) are the last invoice's.
constexpr std::string_view check_saved_invoices = R"js(
  const db = await inventory();
  const customers = await readStore(db, "Customers");
  const summaries = await readStore(db, "Summaries");
  const invoices = await readStore(db, "Invoices");
  const stocks = await readStore(db, "Stocks");
  const log = await readStore(db, "Log");
  const counters = await readStore(db, "Counters");
  db.close();
  const entries = customers[0].invoices ?? [];
  const same =
    entries.length === invoices.length &&
    entries.every((entry, i) => JSON.stringify(entry) === JSON.stringify(invoices[i].Invoice));
  const last = invoices.at(-1)?.Invoice.invoice;
  const accounts = last ? [last.nFine, last.nCash] : [{ jama: 0, baki: 0 }, { jama: 0, baki: 0 }];
  const check = {
    entries: entries.length,
    invoices: invoices.length,
    same,
    pieces: stocks[0].itemQty,
    numbered: seriesAgrees(
      invoices,
      (record) => record.Invoice.invoice.number,
      counters.find((c) => c.id === "invoice"),
      log,
      "invoice",
    ),
    accounts:
      JSON.stringify([customers[0].fine, customers[0].cash]) === JSON.stringify(accounts) &&
      JSON.stringify([summaries[0].fine, summaries[0].cash]) === JSON.stringify(accounts),
    chain: await chainWhole(log),
  };
)js";

TEST(Crash, AnInvoiceKilledWhileItIsSavedIsInBothPlacesOrInNeither) {
  ThrowawayHome home;
  seed_small_shop(home);
  if (::testing::Test::HasFatalFailure()) return;

  // Each run checks what the last one left, then saves one more invoice and
  // is killed at once, or a few milliseconds later: before, during and after
  // the store commits.
  const KillSweep sweep{
      .delays_ms = {0, 0, 1, 2, 3, 5, 8, 12, 20, 30, 50, 100},
      .script =
          [](bool last) {
            return std::string(books_checks) + std::string(check_saved_invoices) +
                   (last ? "return { check };" : R"js(
              await writeInvoice("111", "Ring", "10", "90");
              await click(".modal-dialog button", "Save");
              return { check };
            )js");
          },
      .kept =
          [](const json& value, std::size_t run) {
            const auto& check = value["check"];
            if (!check.is_object()) {
              ADD_FAILURE() << "run " << run << ": " << value;
              return 0;
            }
            // the customer's list and the store hold the same invoices
            EXPECT_TRUE(check["same"].get<bool>()) << "run " << run << ": " << check;
            // each with its number and its log entry; the accounts are the last one's
            EXPECT_TRUE(check["numbered"].get<bool>()) << "run " << run << ": " << check;
            EXPECT_TRUE(check["accounts"].get<bool>()) << "run " << run << ": " << check;
            EXPECT_TRUE(check["chain"].get<bool>()) << "run " << run << ": " << check;
            return check["entries"].get<int>();
          },
  };
  const auto kills = kill_at_increasing_delays(home, sweep);
  const auto saved =
      std::count_if(kills.begin(), kills.end(), [](const Kill& kill) { return kill.kept; });
  std::cout << "[ figures  ] " << saved << " of " << kills.size()
            << " saves killed 0-100 ms after the click were stored whole; the others not at all"
            << " (ms after Save:" << describe(kills) << ")\n";
  RecordProperty("saved", static_cast<int>(saved));
}

// The receipts saved for Asha, each with its number, its log entry and the
// accounts it found and left: the customer's record and summary hold the
// last one's, and each one found what the one before left.
constexpr std::string_view check_saved_entries = R"js(
  const db = await inventory();
  const [customer] = await readStore(db, "Customers");
  const [summary] = await readStore(db, "Summaries");
  const entries = await readStore(db, "Entries");
  const log = await readStore(db, "Log");
  const counters = await readStore(db, "Counters");
  db.close();
  const left = entries.at(-1)?.after;
  const check = {
    entries: entries.length,
    numbered: seriesAgrees(
      entries,
      (entry) => entry.number,
      counters.find((c) => c.id === "entry"),
      log,
      "entry",
    ),
    accounts:
      (!left || (alike(left, { fine: customer.fine, cash: customer.cash }) &&
        alike(left, { fine: summary.fine, cash: summary.cash }))) &&
      entries.every((entry, i) => i === 0 || alike(entry.before, entries[i - 1].after)) &&
      entries.every((entry) => Number(entry.change.cash) === 10),
    chain: await chainWhole(log),
  };
)js";

TEST(Crash, AnEntryKilledWhileItIsSavedHasItsNumberAccountsAndLogEntryOrNoneOfThem) {
  ThrowawayHome home;
  seed_small_shop(home);
  if (::testing::Test::HasFatalFailure()) return;

  // Each run checks what the last one left, then saves ₹ 10 received from
  // Asha as a "New entry" and is killed at once, or a few milliseconds later.
  const KillSweep sweep{
      .delays_ms = {0, 0, 1, 2, 3, 5, 8, 12, 20, 30, 50, 100},
      .script =
          [](bool last) {
            return std::string(books_checks) + std::string(check_saved_entries) +
                   (last ? "return { check };" : R"js(
              await open("Customers");
              const row = await until(
                () => [...document.querySelectorAll("table tbody tr")].find((tr) => tr.textContent.includes("111")),
                "Asha's row",
              );
              await click("button", "New entry", row);
              const dialog = await shownDialog("the entry's form");
              choose(dialog.querySelector("#entry-kind"), "Cash received");
              type(dialog.querySelector("#entry-cash"), "10");
              await click("button", "Save entry", dialog);
              return { check };
            )js");
          },
      .kept =
          [](const json& value, std::size_t run) {
            const auto& check = value["check"];
            if (!check.is_object()) {
              ADD_FAILURE() << "run " << run << ": " << value;
              return 0;
            }
            EXPECT_TRUE(check["numbered"].get<bool>()) << "run " << run << ": " << check;
            EXPECT_TRUE(check["accounts"].get<bool>()) << "run " << run << ": " << check;
            EXPECT_TRUE(check["chain"].get<bool>()) << "run " << run << ": " << check;
            return check["entries"].get<int>();
          },
  };
  const auto kills = kill_at_increasing_delays(home, sweep);
  const auto saved =
      std::count_if(kills.begin(), kills.end(), [](const Kill& kill) { return kill.kept; });
  std::cout << "[ figures  ] " << saved << " of " << kills.size()
            << " entries killed 0-100 ms after Save entry were stored whole with their number and "
               "log entry; the others not at all (ms after Save entry:"
            << describe(kills) << ")\n";
  RecordProperty("saved", static_cast<int>(saved));
}

// Ten thousand customers, the records of a backup file.
constexpr std::string_view ten_thousand_customers = R"js(
  const records = Array.from({ length: 10000 }, (_, i) => ({
    customerDetails: { name: `ग्राहक ${i} ₹`, p_no: String(9000000000 + i) },
    cash: { jama: i % 3 ? "1500.50" : 0, baki: i % 5 ? 0 : 12.5 },
    fine: { jama: "", baki: i % 2 ? "2.345" : 0 },
    date: "07/12/2023, 9:05:00 am",
    id: i + 1,
    ...(i % 4 ? {} : { invoices: [] }),
  }));
)js";

// The file of `records` chosen on the Backup screen, and UPLOAD pressed.
constexpr std::string_view upload_records = R"js(
  await inventory();
  await open("Backup");
  const field = await until(() => document.querySelector('input[type="file"][aria-label="Backup file"]'), "the store file field");
  const files = new DataTransfer();
  const text = JSON.stringify(records);
  files.items.add(new File([text], "Customers-ThuDec072023.json", { type: "application/json" }));
  field.files = files.files;
  field.dispatchEvent(new Event("change", { bubbles: true }));
  await click("button", "UPLOAD");
  return "uploading";
)js";

TEST(Crash, ARestoreKilledHalfwayLeavesEveryRecordWholeOrUnwritten) {
  // How long the whole restore takes here, so that the kills land before,
  // during and after it.
  double restore_ms = 0;
  {
    ThrowawayHome home;
    auto host = start(home, "restore.js",
                      std::string(ten_thousand_customers) + std::string(upload_records));
    ASSERT_EQ(result_of(*host), "uploading");
    const auto started = host->wait_for("script-result");
    const auto box = host->wait_for("message-box", 120s);
    ASSERT_TRUE(box) << host->error_output();
    EXPECT_EQ(box->at("text"), "Customer data is added (10,000 records stored)");
    restore_ms = (box->at("t").get<double>() - started->at("t").get<double>()) / 1000.0;
    host->stop();
  }
  std::cout << "[ figures  ] restoring 10,000 customers took " << restore_ms
            << " ms from UPLOAD to its message\n";

  int whole = 0;
  int unwritten = 0;
  for (const double share : {0.0, 0.25, 0.5, 0.75, 0.9, 1.0, 1.5}) {
    ThrowawayHome home;
    {
      auto host = start(home, "restore.js",
                        std::string(ten_thousand_customers) + std::string(upload_records));
      ASSERT_EQ(result_of(*host), "uploading");
      std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(share * restore_ms)));
      host->kill_now(share < 0.6 ? Victims::everything : Victims::program);
    }
    auto host = start(home, "check.js", std::string(ten_thousand_customers) + R"js(
      const db = await inventory();
      const stored = await readStore(db, "Customers");
      db.close();
      const differing = stored.filter((record) => JSON.stringify(record) !== JSON.stringify(records[record.id - 1]));
      // the page still lists them
      await open("Customers");
      if (stored.length > 0) await until(() => document.querySelector("table tbody tr"), "the customers' rows");
      return { count: stored.length, differing: differing.length };
    )js");
    const auto value = result_of(*host);
    host->stop();
    const int count = value["count"].get<int>();
    EXPECT_TRUE(count == 0 || count == 10000)
        << "killed at " << share << " of the restore: " << value;
    EXPECT_EQ(value["differing"], 0) << "killed at " << share << " of the restore: " << value;
    (count == 10000 ? whole : unwritten) += 1;
  }
  std::cout << "[ figures  ] of 7 restores killed between 0 and 1.5 times their length, " << whole
            << " were stored whole and " << unwritten << " not at all\n";
}

// Two runs on one profile refuse each other's IndexedDB writes (the page's
// saves fail, new keys are refused), so a second start shows the window
// already open instead of opening another.
TEST(SecondStart, BringsTheOpenWindowToTheFrontAndOpensNoOther) {
  ThrowawayHome home;
  auto first = start(home, "first.js", R"js(
    await addCustomer("Asha", "111");
    return "added";
  )js");
  ASSERT_EQ(result_of(*first), "added");
  ASSERT_EQ(varnello_windows(), 1);

  for (int again = 0; again < 2; ++again) {
    HostProcess second(home, {});
    EXPECT_EQ(second.wait_exit(20s), 0) << second.error_output();
    EXPECT_TRUE(second.events_named("window").empty());
    EXPECT_EQ(first->wait_for_count("presented", again + 1, 10s).size(), again + 1u);
  }
  EXPECT_EQ(varnello_windows(), 1);

  // the one window goes on keeping the accounts
  first->stop();
  auto after = start(home, "after.js", R"js(
    const db = await inventory();
    const customers = await readStore(db, "Customers");
    db.close();
    return customers.map((c) => c.customerDetails.name);
  )js");
  EXPECT_EQ(result_of(*after), json::array({"Asha"}));
}

TEST(SecondStart, OpensItsOwnWindowOnceTheFirstHasBeenKilled) {
  ThrowawayHome home;
  auto first = start(home, "first.js", "await inventory(); return 'open';");
  ASSERT_EQ(result_of(*first), "open");
  first->kill_now(Victims::program);

  // nothing stale is left to answer for the dead run
  auto next = start(home, "next.js", "await inventory(); return 'open';");
  EXPECT_EQ(result_of(*next), "open") << next->error_output();
  EXPECT_TRUE(next->wait_for("window"));
}

}  // namespace
}  // namespace varnello::testing
