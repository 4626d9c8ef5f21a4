// The ledger under faults, in the real window under Xvfb: the program killed
// outright while it saves an invoice or an entry or restores a backup, and
// two windows writing to the same profile at once. The page is driven by its visible
// controls (page_driver.js), so these are the page's own writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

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
  // the summaries of customers seeded round the page are made once it has
  // painted its first screen: until then there are fewer
  async function summariesOf(db, count) {
    for (let tries = 0; ; tries++) {
      const summaries = await readStore(db, "Summaries");
      if (summaries.length >= count || tries === 100) return summaries;
      await sleep(50);
    }
  }
)js";

// Whether the customer's invoice list and the "Invoices" store hold the same
// invoices, and how many; and whether each has its bill number and its log
// entry, the number series stands at the last, and the customer's accounts
// (the record's and the summary's) are the last invoice's.
constexpr std::string_view check_saved_invoices = R"js(
  const db = await inventory();
  const customers = await readStore(db, "Customers");
  const summaries = await summariesOf(db, customers.length);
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

// What a run found of the books' work (`books_checks`): each record with its
// number and its log entry, the accounts the last one's, the chain whole;
// how many records there are.
int books_kept(const json& check, std::size_t run) {
  EXPECT_TRUE(check["numbered"].get<bool>()) << "run " << run << ": " << check;
  EXPECT_TRUE(check["accounts"].get<bool>()) << "run " << run << ": " << check;
  EXPECT_TRUE(check["chain"].get<bool>()) << "run " << run << ": " << check;
  return check["entries"].get<int>();
}

TEST(Crash, AnInvoiceKilledWhileItIsSavedIsInBothPlacesOrInNeither) {
  ThrowawayHome home;
  seed_small_shop(home);
  if (::testing::Test::HasFatalFailure()) return;

  // Each run checks what the last one left, then saves one more invoice and
  // is killed at once, or a few milliseconds later: before, during and after
  // the store commits.
  const KillSweep sweep{
      .delays_ms = {0, 0, 1, 2, 3, 5, 8, 12, 20, 30, 50, 100},
      .check = std::string(books_checks) + std::string(check_saved_invoices),
      .work = R"js(
        await writeInvoice("111", "Ring", "10", "90");
        await click(".modal-dialog button", "Save");
      )js",
      .kept =
          [](const json& check, std::size_t run) {
            // the customer's list and the store hold the same invoices
            EXPECT_TRUE(check["same"].get<bool>()) << "run " << run << ": " << check;
            return books_kept(check, run);
          },
  };
  const auto kills = kill_at_increasing_delays(home, sweep);
  const auto saved = count_kept(kills);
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
  const [summary] = await summariesOf(db, 1);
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
      .check = std::string(books_checks) + std::string(check_saved_entries),
      .work = R"js(
        await click("button", "New entry", await customerRow("111"));
        const dialog = await shownDialog("the entry's form");
        choose(dialog.querySelector("#entry-kind"), "Cash received");
        type(dialog.querySelector("#entry-cash"), "10");
        await click("button", "Save entry", dialog);
      )js",
      .kept = [](const json& check, std::size_t run) { return books_kept(check, run); },
  };
  const auto kills = kill_at_increasing_delays(home, sweep);
  const auto saved = count_kept(kills);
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

// The file of `records` chosen on the Backup screen, and UPLOAD pressed;
// from then on the page's progress is noted as it shows it.
constexpr std::string_view upload_records = R"js(
  await inventory();
  await open("Backup");
  const field = await until(() => document.querySelector('input[aria-label="Backup file"]'), "the file field");
  const files = new DataTransfer();
  const text = JSON.stringify(records);
  files.items.add(new File([text], "Customers-ThuDec072023.json", { type: "application/json" }));
  field.files = files.files;
  field.dispatchEvent(new Event("change", { bubbles: true }));
  await click("button", "UPLOAD");
  noteProgress();
  return "uploading";
)js";

// The records being stored, from a note of the page's progress: some of
// them written and more to come, so the restore's one transaction is open
// and nothing of it is committed yet.
bool storing_under_way(const json& event) {
  static const std::regex storing(R"(Storing the records: ([\d,]+) of ([\d,]+))");
  const auto& value = event["value"];
  const std::string text = value.is_object() ? value.value("progress", "") : "";
  std::smatch parts;
  if (!std::regex_match(text, parts, storing)) return false;
  const auto number = [](std::string digits) {
    std::erase(digits, ',');
    return std::stoi(digits);
  };
  const int done = number(parts[1].str());
  return done > 0 && done < number(parts[2].str());
}

// The first of the events read so far that `matches`; nullopt for none.
template <typename Matches>
std::optional<json> first_event(const HostProcess& host, const std::string& name, Matches matches) {
  for (const auto& event : host.events_named(name))
    if (matches(event)) return event;
  return std::nullopt;
}

// Waits at most `timeout` for a note that `matches`, or for the restore's
// message box; the note, or nullopt when the message came first.
template <typename Matches>
std::optional<json> wait_for_note(HostProcess& host, Matches matches,
                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (std::size_t notes = 1;; ++notes) {
    if (auto found = first_event(host, "note", matches)) return found;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (!host.events_named("message-box").empty() || left.count() <= 0) return std::nullopt;
    host.wait_for_count("note", notes, left);
  }
}

// The time of an event, in milliseconds on the monotonic clock.
double ms_at(const json& event) { return event.at("t").get<double>() / 1000.0; }

// A time of this process's steady clock, which is the same monotonic clock, likewise.
double since_boot_ms(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

TEST(Crash, ARestoreKilledHalfwayLeavesEveryRecordWholeOrUnwritten) {
  const std::string restore_script =
      std::string(ten_thousand_customers) + std::string(upload_records);
  // How long the restore takes here, up to its storing the records and in
  // all, so that the kills land before, during and after the storing.
  double before_storing_ms = 0;
  double storing_ms = 0;
  {
    ThrowawayHome home;
    auto host = start(home, "restore.js", restore_script);
    ASSERT_EQ(result_of(*host), "uploading");
    const auto started = host->wait_for("script-result");
    const auto box = host->wait_for("message-box", 120s);
    ASSERT_TRUE(box) << json(host->events()).dump() << host->error_output();
    EXPECT_EQ(box->at("text"), "Customer data is added (10,000 records stored)");
    const auto storing = first_event(*host, "note", storing_under_way);
    ASSERT_TRUE(storing) << "the page's progress never showed the records being stored: "
                         << json(host->events_named("note")).dump();
    before_storing_ms = ms_at(*storing) - ms_at(*started);
    storing_ms = ms_at(*box) - ms_at(*storing);
    host->stop();
  }
  std::cout << "[ figures  ] restoring 10,000 customers took " << before_storing_ms + storing_ms
            << " ms from UPLOAD to its message, the last " << storing_ms
            << " ms of them from the first records stored\n";

  // Each kill comes a share of a phase's length after the phase began:
  // after UPLOAD, once the page shows records stored and more to come, or
  // after the restore's message.
  enum class From { upload, storing, message };
  struct Moment {
    From from;
    double share;
    Victims victims;
  };
  const std::vector<Moment> moments{
      {From::upload, 0.0, Victims::everything},  {From::upload, 0.5, Victims::program},
      {From::storing, 0.0, Victims::everything}, {From::storing, 0.25, Victims::program},
      {From::storing, 0.5, Victims::everything}, {From::storing, 0.75, Victims::program},
      {From::message, 0.0, Victims::everything},
  };
  int whole = 0;
  int unwritten = 0;
  int cut_off = 0;  // killed with the storing seen under way, and nothing stored
  std::string kills;
  for (const auto& moment : moments) {
    ThrowawayHome home;
    bool storing_seen = false;
    {
      auto host = start(home, "restore.js", restore_script);
      ASSERT_EQ(result_of(*host), "uploading");
      double phase_ms = before_storing_ms;
      if (moment.from == From::storing) {
        wait_for_note(*host, storing_under_way, 120s);
        phase_ms = storing_ms;
      } else if (moment.from == From::message) {
        ASSERT_TRUE(host->wait_for("message-box", 120s)) << host->error_output();
      }
      std::this_thread::sleep_for(
          std::chrono::milliseconds(static_cast<int>(moment.share * phase_ms)));
      const double killed_ms = since_boot_ms(std::chrono::steady_clock::now());
      host->kill_now(moment.victims);
      // what it reported before it died, read to the end: the storing was
      // under way before the kill, and the restore had not ended
      host->wait_for_count("note", std::numeric_limits<std::size_t>::max(), 2s);
      const auto before_kill = [killed_ms](const json& event) { return ms_at(event) < killed_ms; };
      storing_seen = first_event(*host, "note",
                                 [&](const json& event) {
                                   return before_kill(event) && storing_under_way(event);
                                 })
                         .has_value() &&
                     !first_event(*host, "message-box", before_kill);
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
    const std::string when = std::string(moment.from == From::upload    ? "after UPLOAD"
                                         : moment.from == From::storing ? "into the storing"
                                                                        : "after the message") +
                             " +" + std::to_string(static_cast<int>(moment.share * 100)) + "%";
    ASSERT_TRUE(value.is_object()) << when << ": " << value;
    const int count = value["count"].get<int>();
    EXPECT_TRUE(count == 0 || count == 10000) << "killed " << when << ": " << value;
    EXPECT_EQ(value["differing"], 0) << "killed " << when << ": " << value;
    // a restore that said it was done is on disk
    if (moment.from == From::message) {
      EXPECT_EQ(count, 10000) << "killed " << when;
    }
    (count == 10000 ? whole : unwritten) += 1;
    if (storing_seen && count == 0) ++cut_off;
    kills += " " + when + (storing_seen ? " (storing)" : "") + ":" + std::to_string(count);
  }
  std::cout << "[ figures  ] restores killed: " << moments.size() << ", stored whole: " << whole
            << ", not at all: " << unwritten << ", of those cut off while the page showed records "
            << "stored: " << cut_off << " (" << kills << " )\n";
  // kills that all came before the storing, or after it, test nothing of it
  EXPECT_GT(cut_off, 0) << "no kill landed while the records were being stored:" << kills;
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
