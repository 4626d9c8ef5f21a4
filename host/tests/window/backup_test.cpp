// Whole-shop backups in the real window under Xvfb, each test with a
// throwaway home whose desktop names a Documents folder: the automatic
// backup after start, a backup killed half-way, the backup a restore makes
// first, a chosen folder kept across starts, and a file cut short put in the
// folder by hand. The page makes the
// backups; the tests read the files the host wrote with zlib.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "host_process.hpp"

namespace varnello::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The text of a gzip file, or "" when it is no whole gzip data.
std::string gunzip(const fs::path& path) {
  const auto data = file_text(path);
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
  std::string out;
  std::string buffer(1 << 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

// A backup file as the page laid it out: its header, and each store's
// record lines as they stand (without the comma between lines).
struct BackupContents {
  json header;
  std::map<std::string, std::vector<std::string>> records;
};

BackupContents read_backup(const fs::path& path) {
  BackupContents contents;
  const auto text = gunzip(path);
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  // the header's last "}" closes the whole file
  if (line.ends_with(",")) contents.header = json::parse(line.substr(0, line.size() - 1) + "}");
  std::string store;
  while (std::getline(lines, line)) {
    if (line.starts_with("\"") && line.ends_with("\":[")) {
      store = line.substr(1, line.size() - 4);
      contents.records[store];
    } else if (line != "]," && line != "]}") {
      if (line.ends_with(",")) line.pop_back();
      contents.records[store].push_back(line);
    }
  }
  return contents;
}

// The files in `folder` whose names start with `prefix`.
std::vector<std::string> names_in(const fs::path& folder, std::string_view prefix = "") {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    if (entry->path().filename().string().starts_with(prefix))
      names.push_back(entry->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A home whose desktop names ~/Documents, as a desktop's first login does.
class BackupWindowTest : public ::testing::Test {
 protected:
  BackupWindowTest() {
    std::ofstream(home.root() / "config" / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    fs::create_directory(home.root() / "Documents");
  }

  fs::path backups() const { return home.root() / "Documents" / "varnello backups"; }

  // Starts the program with `script` after the page's database helpers,
  // the page driver and the backup helpers below.
  std::unique_ptr<HostProcess> start(const std::string& name, std::string_view script,
                                     HookSettings settings = {}) {
    return start_with_script(home, name,
                             driven_script(std::string(backup_helpers) + std::string(script)),
                             std::move(settings));
  }

  // The value of the script `host` runs; a failed script fails the test.
  static json result_of(HostProcess& host, std::chrono::seconds timeout, const char* what) {
    return script_result(host, timeout, what);
  }

  // Runs `script` in a program of its own, to its end; its value.
  json run(const std::string& name, std::string_view script, std::chrono::seconds timeout,
           const char* what, HookSettings settings = {}) {
    auto host = start(name, script, std::move(settings));
    auto value = result_of(*host, timeout, what);
    EXPECT_EQ(host->stop(), 0) << what;
    return value;
  }

  // What the page says of the backups, once `ready` holds of it.
  static constexpr std::string_view backup_helpers = R"js(
    const host = (command, args = {}) => window.__varnello.invoke(command, args);
    /** The host's backup state once `ready(state)` holds, waiting `ms` at most. */
    async function backupStateWhen(ready, what, ms) {
      const end = performance.now() + ms;
      for (;;) {
        const state = await host("backup.state");
        if (ready(state)) return state;
        if (performance.now() > end) throw new Error(`waited ${ms} ms in vain for ${what}: ${JSON.stringify(state)}`);
        await sleep(100);
      }
    }
    /** Every record of every store, as its backup line writes it. */
    async function storeLines() {
      const db = await inventory();
      const lines = {};
      for (const store of ["Stocks", "Customers", "Invoices"])
        lines[store] = (await readStore(db, store)).map((record) => JSON.stringify(record));
      db.close();
      return lines;
    }
    /** Puts `count` records made by `make(i)` into `store`, in transactions of 5,000. */
    async function seed(db, store, count, make) {
      for (let from = 0; from < count; from += 5000) {
        const batch = [];
        for (let i = from; i < Math.min(count, from + 5000); i++) batch.push(make(i));
        await putRecords(db, store, batch);
      }
    }
    const customer = (i) => ({
      customerDetails: { name: `ग्राहक ${i} ₹`, p_no: String(9000000000 + i) },
      cash: { jama: i % 3 ? "1500.500" : 0, baki: i % 5 ? 0 : 12.5 },
      fine: { jama: "", baki: i % 2 ? "2.345" : 0 },
      date: "07/12/2023, 9:05:00 am",
      id: i + 1,
    });
    const stock = (i) => ({ itemName: `अंगूठी ${i}`, itemQty: i % 7 ? i % 40 : "7", id: i + 1 });
    /** An invoice as the invoice page saves it, with one to four lines. */
    const invoice = (i) => {
      const details = customer(i % 500).customerDetails;
      const date = `${String(1 + (i % 28)).padStart(2, "0")}/01/2024, ${1 + (i % 12)}:05:00 pm`;
      const purchaces = Array.from({ length: 1 + (i % 4) }, (_, n) => ({
        id: 1 + ((i + n) % 100), name: `अंगूठी ${(i + n) % 100}`, addedQty: 1 + (n % 3),
        wt: 10 + n, panni: 0.15, net_wt: "9.850", tunch: 91.6, fine: "9.023",
        laborRate: 150, laborCharge: "1.500",
      }));
      return {
        Invoice: {
          invoice: {
            customerDetails: details, onDate: date, pFine: { jama: 0, baki: "2.345" },
            pCash: { jama: "1500.500", baki: 0 }, purchaces,
            total: { fine: "9.023", amount: "54138.000", labor: "1.500" },
            payFine: 0, bhaw: 6000, payCash: 50000, remainFine: "9.023", remainCash: "4139.500",
            newDate: date, nFine: { jama: 0, baki: "11.368" }, nCash: { jama: 0, baki: "2639.000" },
          },
          date,
        },
        id: i + 1,
      };
    };
  )js";

  ThrowawayHome home;
};

// The page's first look for a due backup comes 2 s after its first screen;
// a small shop's backup takes well under a second. On a loaded two-core
// machine under Xvfb, starting the window and the web view takes up to
// about 20 s.
constexpr auto small_shop_bound = std::chrono::seconds(90);

TEST_F(BackupWindowTest, AfterStartABackupHoldsTheShopRecordForRecord) {
  const auto seeded = run("seed.js", R"js(
    const db = await inventory();
    await seed(db, "Customers", 300, customer);
    await seed(db, "Stocks", 120, stock);
    await seed(db, "Invoices", 700, invoice);
    db.close();
    await host("settings.write", { shop: { name: "असा ज्वेलर्स", layout: "a5" } });
    return "seeded";
  )js",
                          small_shop_bound, "seeds the shop");
  ASSERT_EQ(seeded, "seeded");
  // What the first run may have backed up before it was seeded goes; the
  // next start finds no backup and makes one.
  fs::remove_all(backups());
  fs::remove(home.root() / "config" / "varnello" / "backup-status.json");

  const auto value = run("after.js", R"js(
    const state = await backupStateWhen((s) => s.backups.some((b) => b.good), "the automatic backup", 60000);
    return { state, stores: await storeLines() };
  )js",
                         small_shop_bound, "waits for the automatic backup");
  ASSERT_TRUE(value.is_object());
  const auto& state = value["state"];
  EXPECT_EQ(state["folder"], backups().string());
  EXPECT_EQ(state["folderIsDefault"], true);
  ASSERT_EQ(state["backups"].size(), 1u) << state;
  const auto& listed = state["backups"][0];
  EXPECT_EQ(listed["counts"], (json{{"Stocks", 120}, {"Customers", 300}, {"Invoices", 700}}));
  EXPECT_EQ(state["last"]["ok"], true);
  EXPECT_EQ(state["warning"], nullptr);

  const auto name = listed["name"].get<std::string>();
  EXPECT_EQ(names_in(backups()), std::vector<std::string>{name});
  const auto contents = read_backup(backups() / name);
  EXPECT_EQ(contents.header["format"], "varnello-shop");
  // the list shows the three stores; the file counts the shop's others too
  EXPECT_EQ(contents.header["counts"], (json{{"Stocks", 120},
                                             {"Customers", 300},
                                             {"Invoices", 700},
                                             {"Entries", 0},
                                             {"Log", 0},
                                             {"Counters", 0}}));
  EXPECT_EQ(contents.header["settings"], (json{{"name", "असा ज्वेलर्स"}, {"layout", "a5"}}));
  for (const auto* store : {"Stocks", "Customers", "Invoices"}) {
    const auto stored = value["stores"][store].get<std::vector<std::string>>();
    const auto& backed_up = contents.records.at(store);
    ASSERT_EQ(backed_up.size(), stored.size()) << store;
    for (std::size_t i = 0; i < stored.size(); ++i)
      ASSERT_EQ(backed_up[i], stored[i]) << store << " record " << i;
  }
}

TEST_F(BackupWindowTest, KilledHalfwayThroughABackupTheEarlierOnesStandAndNothingPartIsListed) {
  // A shop with an automatic backup, then 100,000 invoices.
  const auto seed_started = Clock::now();
  const auto seeded = run("seed.js", R"js(
    const db = await inventory();
    await seed(db, "Customers", 500, customer);
    await seed(db, "Stocks", 100, stock);
    db.close();
    const state = await backupStateWhen((s) => s.backups.some((b) => b.good), "the automatic backup", 60000);
    const many = await inventory();
    await seed(many, "Invoices", 100000, invoice);
    many.close();
    return state.backups.map((b) => b.name);
  )js",
                          std::chrono::seconds(400), "seeds 100,000 invoices");
  ASSERT_TRUE(seeded.is_array() && seeded.size() == 1) << seeded;
  std::cout << "[ figures  ] a start, its automatic backup and seeding 100,000 invoices took "
            << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - seed_started).count()
            << " s\n";
  const auto earlier = seeded[0].get<std::string>();
  const auto earlier_bytes = file_text(backups() / earlier);

  // "Back up now", and killed once the new backup's file has grown to 1 MB.
  {
    auto host = start("backup.js", R"js(
      await inventory();
      await open("Backup");
      await click("button", "Back up now");
      return "backing up";
    )js");
    ASSERT_EQ(result_of(*host, small_shop_bound, "presses Back up now"), "backing up");
    const auto clicked = Clock::now();
    const auto deadline = clicked + std::chrono::seconds(300);
    std::optional<fs::path> partial;
    while (Clock::now() < deadline) {
      const auto names = names_in(backups(), ".varnello-");
      std::error_code error;
      if (!names.empty() && fs::file_size(backups() / names[0], error) >= 1'000'000 && !error) {
        partial = backups() / names[0];
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(partial) << "within 300 s of Back up now no backup file grew to 1 MB; "
                         << json(names_in(backups())).dump() << host->error_output();
    std::cout
        << "[ figures  ] the backup of 100,000 invoices had written 1 MB after "
        << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clicked).count()
        << " ms\n";
    host->kill_now(HostProcess::Victims::everything);
    EXPECT_TRUE(fs::exists(*partial));  // as the crash left it
  }
  EXPECT_EQ(names_in(backups(), "varnello-"), std::vector<std::string>{earlier});
  EXPECT_EQ(file_text(backups() / earlier), earlier_bytes);

  // The next start clears what was cut off, and lists the earlier backup alone.
  const auto value = run("after.js", R"js(
    return await host("backup.state");
  )js",
                         small_shop_bound, "lists the backups after the kill");
  ASSERT_TRUE(value.is_object());
  ASSERT_EQ(value["backups"].size(), 1u) << value;
  EXPECT_EQ(value["backups"][0]["name"], earlier);
  EXPECT_EQ(value["backups"][0]["good"], true);
  EXPECT_EQ(names_in(backups()), std::vector<std::string>{earlier});
  EXPECT_EQ(read_backup(backups() / earlier).records.at("Customers").size(), 500u);
}

TEST_F(BackupWindowTest, ARestoreFirstBacksUpTheShopAsItIs) {
  const auto value = run("restore.js", R"js(
    const db = await inventory();
    await seed(db, "Customers", 20, customer);
    await seed(db, "Stocks", 10, stock);
    db.close();
    const first = (await backupStateWhen((s) => s.backups.some((b) => b.good), "the automatic backup", 60000)).backups[0];
    // written after that backup: the restore would undo it
    const later = await inventory();
    await putRecords(later, "Customers", [{ ...customer(99), customerDetails: { name: "Later", p_no: "111" } }]);
    later.close();

    await open("Backup");
    await click("button", "Restore…", await until(() => document.querySelector(`tr[title="${first.name}"]`), "the backup's row"));
    await until(() => withText(".modal-footer button", "Replace the whole shop")?.disabled === false, "the restore's plan", 30000);
    await click(".modal-footer button", "Replace the whole shop");
    await until(() => [...document.querySelectorAll(".alert-success")].find((a) => a.textContent.includes("The whole shop is now the backup")), "the restore's success", 60000);
    const after = await host("backup.state");
    return { first, after, stores: await storeLines() };
  )js",
                         std::chrono::seconds(180), "restores the automatic backup");
  ASSERT_TRUE(value.is_object());
  const auto& backups_after = value["after"]["backups"];
  ASSERT_EQ(backups_after.size(), 2u) << value["after"];
  const auto first = value["first"]["name"].get<std::string>();
  const auto before_restore = backups_after[0]["name"].get<std::string>();
  EXPECT_EQ(backups_after[1]["name"], first);  // listed newest first
  EXPECT_EQ(backups_after[0]["counts"]["Customers"], 21);

  // the backup before the restore holds the customer written later; the
  // shop after the restore does not
  const auto held = read_backup(backups() / before_restore).records.at("Customers");
  EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const std::string& line) {
    return line.find("\"Later\"") != std::string::npos;
  }));
  EXPECT_EQ(value["stores"]["Customers"].size(), 20u);
  EXPECT_EQ(value["stores"]["Customers"].get<std::vector<std::string>>(),
            read_backup(backups() / first).records.at("Customers"));
}

TEST_F(BackupWindowTest, AChosenFolderIsKeptAcrossStarts) {
  const auto usb = home.root() / "usb";
  fs::create_directory(usb);
  auto chooser = start("choose.js", "const FOLDER = " + json(usb.string()).dump() + ";\n" + R"js(
    await inventory();
    await open("Backup");
    await click("button", "Change folder…");
    await until(() => [...document.querySelectorAll("code")].some((c) => c.textContent === FOLDER), "the chosen folder on the Backup screen");
    return await host("backup.state");
  )js",
                       {{"VARNELLO_TEST_CHOOSE_FOLDER", usb.string()}});
  const auto chosen = result_of(*chooser, small_shop_bound, "chooses a folder");
  const auto asked = chooser->wait_for("folder-chooser", std::chrono::seconds(1));
  EXPECT_EQ(chooser->stop(), 0);
  ASSERT_TRUE(chosen.is_object());
  EXPECT_EQ(chosen["folder"], usb.string());
  EXPECT_EQ(chosen["folderIsDefault"], false);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->at("title"), "Choose the folder for backups");
  EXPECT_EQ(asked->at("start"), backups().string());  // the folder in use until then

  // The next start, with no chooser to answer, backs up into that folder.
  const auto value = run("again.js", R"js(
    await inventory();
    await open("Backup");
    const before = await host("backup.state");
    await until(() => withText("button", "Back up now")?.disabled === false, "Back up now to be free", 60000);
    await click("button", "Back up now");
    return await backupStateWhen((s) => s.backups.length > before.backups.length && s.backups[0].good, "the new backup", 60000);
  )js",
                         small_shop_bound, "backs up after a new start");
  ASSERT_TRUE(value.is_object());
  EXPECT_EQ(value["folder"], usb.string());
  EXPECT_EQ(value["folderIsDefault"], false);
  const auto name = value["backups"][0]["name"].get<std::string>();
  EXPECT_TRUE(fs::exists(usb / name)) << name;
  EXPECT_FALSE(fs::exists(backups() / name));
}

TEST_F(BackupWindowTest, AFileCutShortPutInTheFolderIsNeverListedGood) {
  const auto made = run("made.js", R"js(
    const db = await inventory();
    await seed(db, "Customers", 300, customer);
    db.close();
    await open("Backup");
    await until(() => withText("button", "Back up now")?.disabled === false, "Back up now to be free", 60000);
    await click("button", "Back up now");
    const made = (s) => s.backups.find((b) => b.good && b.counts.Customers === 300);
    return made(await backupStateWhen(made, "the backup of the seeded shop", 60000));
  )js",
                        small_shop_bound, "makes a good backup");
  ASSERT_TRUE(made.is_object());
  const auto good = made["name"].get<std::string>();
  // a copy of it cut short, as a copy onto a drive pulled out too soon
  // leaves it: its header whole, its records not; named as a later copy of
  // that second, so it is listed first
  const auto cut =
      good.substr(0, std::string_view("varnello-2026-12-16-143005").size()) + "-9.json.gz";
  const auto bytes = file_text(backups() / good);
  std::ofstream(backups() / cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);

  const auto value =
      run("listed.js",
          "const GOOD = " + json(good).dump() + ", CUT = " + json(cut).dump() + ";\n" + R"js(
    await open("Backup");
    // every state the list shows for the file cut short, until it says why
    const shown = [];
    const row = (name) => document.querySelector(`tr[title="${name}"]`);
    const cells = (name) => [...row(name).querySelectorAll("td")].map((td) => td.textContent);
    await until(() => {
      if (!row(CUT)) return false;
      const state = cells(CUT)[5];
      if (shown.at(-1) !== state) shown.push(state);
      return state === "it is cut short";
    }, "the file cut short to be listed as such", 60000);
    await until(() => row(GOOD) && cells(GOOD)[5] === "good", "the good backup listed good", 30000);
    let refused = null;
    try {
      await host("backup.open", { name: CUT });
    } catch (reason) {
      refused = reason;
    }
    return {
      shown,
      cut: cells(CUT),
      good: cells(GOOD),
      restoreCut: row(CUT).querySelector("button").disabled,
      restoreGood: row(GOOD).querySelector("button").disabled,
      refused,
    };
  )js",
          small_shop_bound, "lists the backups");
  ASSERT_TRUE(value.is_object());
  // never "good", and no counts it does not hold
  for (const auto& state : value["shown"]) EXPECT_NE(state, "good") << value;
  EXPECT_EQ(value["cut"][2], "") << value;
  EXPECT_EQ(value["cut"][3], "") << value;
  EXPECT_EQ(value["cut"][4], "") << value;
  EXPECT_EQ(value["restoreCut"], true);
  EXPECT_EQ(value["refused"], "The backup " + cut + " cannot be restored: it is cut short.");
  // the good one stays good, with its counts, and can be restored
  EXPECT_EQ(value["good"][3], "300") << value;
  EXPECT_EQ(value["restoreGood"], false);
}

}  // namespace
}  // namespace varnello::testing
