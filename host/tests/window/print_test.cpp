// A saved invoice printed in each layout through the program's print dialog
// into a PDF, as a shop's printer would get it, and the PDF read back with
// poppler's tools: the paper (pdfinfo), the text (pdftotext) and the fonts
// embedded (pdffonts). The page is driven by its visible controls.
//
// A print is set in the font that ships inside the program, so it is laid
// out the same on every machine; still, its text is compared with its line
// breaks and the wraps at a hyphen folded, so that a wrap is no failure and
// a missing word still is, and its layout is checked where it matters: the
// number of sheets and their page numbers.
//
// With VARNELLO_TEST_PRINTS_KEPT_IN naming a folder, each PDF is also
// copied there (as <test>-<print>.pdf), to compare the prints of two machines or of
// one machine with and without a set of fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

#include "host_process.hpp"

namespace varnello::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view shop_name = "Shree Ganesh Jewellers";
constexpr std::string_view words =
    "Rupees One Lakh Twenty-Three Thousand Four Hundred Fifty-Six and paise fifty-one";

// One customer, Sita, her name in Devanagari, with one saved invoice of
// LINES lines whose total amount is 123456.505 rupees; then the shop's
// settings typed into the Settings screen and saved.
constexpr std::string_view seed_and_settings = R"js(
  const db = await inventory();
  const buyer = { name: "सीता देवी", p_no: "9001" };
  const line = (i) => ({
    id: 1, name: i % 2 ? `Ring 22K ${i}` : "पायल", addedQty: 2, wt: 10.5, panni: 0.5,
    net_wt: "10.000", tunch: 91.6, fine: "9.160", laborRate: 300, laborCharge: "3.150",
  });
  const invoice = {
    customerDetails: buyer, onDate: "07/12/2023, 9:05:00 am",
    pFine: { jama: 0, baki: "12.345" }, pCash: { jama: "1500.000", baki: 0 },
    purchaces: Array.from({ length: LINES }, (_, i) => line(i + 1)),
    total: { fine: "27.480", amount: "123456.505", labor: "9.450" },
    payFine: 1, bhaw: 6000, payCash: 500, remainFine: "38.825", remainCash: "-1497.000",
    newDate: "09/12/2023, 8:00:00 am", nFine: { jama: 0, baki: 38.825 },
    nCash: { jama: "1497.000", baki: 0 },
  };
  await putRecords(db, "Customers", [{
    customerDetails: buyer, cash: { jama: 0, baki: 0 }, fine: { jama: 0, baki: 0 },
    date: invoice.newDate, id: 1, invoices: [{ invoice, date: invoice.newDate }],
  }]);
  db.close();

  await open("Settings");
  const field = (id) => until(() => document.getElementById(id), `the field ${id}`);
  type(await field("shop-name"), "Shree Ganesh Jewellers");
  type(await field("shop-address"), "12 Johari Bazaar, Jaipur");
  type(await field("shop-phone"), "0141 2562333");
  type(await field("shop-gstin"), "08ABCDE1234F1Z5");
  type(await field("shop-footer"), "Thank you, visit again");
  choose(await field("shop-layout"), "A5 invoice");
  await click("button", "Save");
  await until(() => withText("[role=status]", "The settings are saved."), "the settings saved");
  return "ready";
)js";

// Sita's list of invoices opened from her row, as `invoices`. The scripts
// below start with it.
constexpr std::string_view sitas_invoices = R"js(
  await click("button", "Show", await customerRow("9001"));
  const invoices = await shownDialog("her invoices");
)js";

// After Print: the print frame comes, and goes once the print dialog has
// the print; with a Devanagari font to load first, a busy machine may take
// a while.
constexpr std::string_view handed_over = R"js(
  await until(() => document.querySelector("iframe"), "the print frame");
  await until(() => !document.querySelector("iframe"), "the print to be handed over", 60000);
)js";

// Her saved invoice shown, the layout LAYOUT chosen beside Print, and
// Print pressed, until the page has handed the print over.
std::string print_saved_invoice(const std::string& layout) {
  return "const LAYOUT = " + json(layout).dump() + ";\n" + std::string(sitas_invoices) + R"js(
  await click("button", "Show", invoices);
  const layout = await until(
    () => document.querySelector('select[aria-label="Layout of this print"]'),
    "the preview",
  );
  const saved = layout.selectedOptions[0].text;
  choose(layout, LAYOUT);
  await click(".modal-dialog button", "Print");
)js" + std::string(handed_over) +
         "return saved;\n";
}

// Her statement, and Print pressed; then, once 80 more customers who owe
// are in, the dues list, and Print pressed. Each until the page has handed
// its print over.
std::string print_statement() {
  return std::string(sitas_invoices) + R"js(
  await click(".modal-footer button", "Statement", invoices);
  await until(() => document.querySelector('table[aria-label="Statement"] tbody tr'), "the statement");
  await click(".modal-body button:not(:disabled)", "Print");
)js" + std::string(handed_over) +
         "return \"printed\";\n";
}

constexpr std::string_view seed_dues = R"js(
  const db = await inventory();
  await putRecords(db, "Customers", Array.from({ length: 80 }, (_, i) => ({
    customerDetails: { name: i % 2 ? `Customer ${i + 2}` : "गीता", p_no: String(9100 + i) },
    cash: { jama: 0, baki: 1000 + i }, fine: { jama: 0, baki: "1.250" },
    date: "01/12/2023, 10:00:00 am", id: i + 2, invoices: [],
  })));
  db.close();
  return "ready";
)js";

std::string print_dues() {
  return R"js(
  await open("Dues");
  // the page takes in customers stored round it as it starts, in one step for
  // so few; Print is enabled once the whole list has been read
  await until(() => withText("td", "गीता"), "the customers stored in the dues list");
  await click("button:not(:disabled)", "Print");
)js" + std::string(handed_over) +
         "return \"printed\";\n";
}

struct Pdf {
  std::string info;                // pdfinfo
  std::string text;                // pdftotext by rows, wraps folded, whitespace as single spaces
  std::vector<std::string> fonts;  // the names of the fonts embedded, as pdffonts lists them
};

// The names in pdffonts' table: the first word of each row under its rule.
std::vector<std::string> font_names(const std::string& listing) {
  std::vector<std::string> names;
  std::istringstream rows(listing);
  bool under_rule = false;
  for (std::string row; std::getline(rows, row);) {
    if (under_rule && !row.empty()) names.push_back(row.substr(0, row.find(' ')));
    under_rule |= row.starts_with("---");
  }
  return names;
}

Pdf read_pdf(const fs::path& pdf) {
  const auto quoted = "'" + pdf.string() + "'";
  auto text = command_output("pdftotext -layout " + quoted + " -");
  // a ligature of the font stands for its letters
  text = std::regex_replace(text, std::regex("\xEF\xAC\x81"), "fi");
  // a word wrapped at its hyphen is one word; lines and pages break anywhere
  text = std::regex_replace(text, std::regex("(\\w)-[ \t]*\n\\s*"), "$1-");
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  return {command_output("pdfinfo " + quoted), text,
          font_names(command_output("pdffonts " + quoted))};
}

// Whether every font of the print is one that ships inside the program, so
// that no font of the machine's own decided its layout.
::testing::AssertionResult all_shipped(const std::vector<std::string>& fonts) {
  if (fonts.empty()) return ::testing::AssertionFailure() << "no font embedded";
  for (const auto& font : fonts)
    if (font.find("NotoSansDevanagari") == std::string::npos)
      return ::testing::AssertionFailure() << font << " is the machine's, among " << json(fonts);
  return ::testing::AssertionSuccess();
}

// The page size pdfinfo gives, in points.
std::pair<double, double> page_size(const std::string& info) {
  std::smatch size;
  if (!std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")))
    return {0, 0};
  return {std::stod(size[1]), std::stod(size[2])};
}

constexpr double points_per_mm = 72 / 25.4;

class PrintTest : public ::testing::Test {
 protected:
  // Runs `script` with the page driver in front, to its end; its value.
  json run(const std::string& name, const std::string& script, HookSettings settings = {}) {
    settings.emplace("VARNELLO_TEST_EXIT", "after-script");
    const auto host = start_with_script(home, name, driven_script(script), std::move(settings));
    auto value = script_result(*host, 120s, name);
    EXPECT_EQ(host->wait_exit(60s), 0) << name << ": " << host->error_output();
    return value;
  }

  // Sita and her invoice of `lines` lines, and the shop's settings saved
  // with the A5 invoice as its layout.
  void seed(int lines) {
    ASSERT_EQ(run("seed.js", "const LINES = " + std::to_string(lines) + ";\n" +
                                 std::string(seed_and_settings)),
              "ready");
  }

  // Prints Sita's invoice in `layout` into a PDF, and reads it back.
  Pdf print(const std::string& layout) {
    const auto pdf = home.root() / (layout + ".pdf");
    const auto saved =
        run("print.js", print_saved_invoice(layout), {{"VARNELLO_TEST_PRINT_TO", pdf.string()}});
    // the preview opens in the layout of the settings, which a restart kept
    EXPECT_EQ(saved, "A5 invoice");
    EXPECT_TRUE(fs::exists(pdf)) << layout << " printed no PDF";
    keep(pdf);
    return read_pdf(pdf);
  }

  // Runs `script`, which prints once, into a PDF, and reads it back.
  Pdf print_by(const std::string& name, const std::string& script) {
    const auto pdf = home.root() / (name + ".pdf");
    EXPECT_EQ(run(name + ".js", script, {{"VARNELLO_TEST_PRINT_TO", pdf.string()}}), "printed");
    EXPECT_TRUE(fs::exists(pdf)) << name << " printed no PDF";
    keep(pdf);
    return read_pdf(pdf);
  }

  ThrowawayHome home;

 private:
  static void keep(const fs::path& pdf) {
    const char* folder = std::getenv("VARNELLO_TEST_PRINTS_KEPT_IN");
    if (folder == nullptr || *folder == '\0' || !fs::exists(pdf)) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::create_directories(folder);
    fs::copy_file(pdf,
                  fs::path(folder) / (std::string(test->name()) + "-" + pdf.filename().string()),
                  fs::copy_options::overwrite_existing);
  }
};

TEST_F(PrintTest, TheA5InvoiceIsOneA5SheetWithTheShopsHeadFiguresAndWords) {
  seed(3);
  if (HasFatalFailure()) return;
  const auto pdf = print("A5 invoice");
  EXPECT_NE(pdf.info.find("Pages:           1\n"), std::string::npos) << pdf.info;
  const auto [width, height] = page_size(pdf.info);
  EXPECT_NEAR(width, 148 * points_per_mm, 1) << pdf.info;
  EXPECT_NEAR(height, 210 * points_per_mm, 1) << pdf.info;
  for (const auto& shown :
       {std::string(shop_name), std::string("GSTIN : 08ABCDE1234F1Z5"),
        std::string("₹ 1,23,456.51"), std::string("₹ 6,000.00"), std::string("38.825"),
        std::string(words), std::string("Thank you, visit again")})
    EXPECT_NE(pdf.text.find(shown), std::string::npos) << shown << " in: " << pdf.text;
  EXPECT_TRUE(all_shipped(pdf.fonts));
}

TEST_F(PrintTest, TheReceiptIs80mmWideAndAsLongAsWhatItPrints) {
  seed(3);
  if (HasFatalFailure()) return;
  const auto pdf = print("80 mm receipt");
  EXPECT_NE(pdf.info.find("Pages:           1\n"), std::string::npos) << pdf.info;
  const auto [width, height] = page_size(pdf.info);
  EXPECT_NEAR(width, 80 * points_per_mm, 1) << pdf.info;
  EXPECT_GT(height, 60 * points_per_mm) << pdf.info;
  EXPECT_LT(height, 200 * points_per_mm) << pdf.info;
  for (const auto& shown : {std::string(shop_name), std::string("1. Ring 22K 1"),
                            std::string("Qty. 2"), std::string("Net Wt. 10.000"),
                            std::string("Lab. ₹ 3.15"), std::string("Total Amount ₹ 1,23,456.51"),
                            std::string("Naya Cash Jama ₹ 1,497.00"), std::string(words)})
    EXPECT_NE(pdf.text.find(shown), std::string::npos) << shown << " in: " << pdf.text;
  EXPECT_TRUE(all_shipped(pdf.fonts));
}

TEST_F(PrintTest, StandardIsTheInvoiceTableOnTheDialogsOwnPaper) {
  seed(3);
  if (HasFatalFailure()) return;
  const auto pdf = print("Standard");
  const auto [width, height] = page_size(pdf.info);
  EXPECT_GT(width, 500) << "not the dialog's own paper: " << pdf.info;
  EXPECT_NE(pdf.text.find("Total Amount : 123456.505"), std::string::npos) << pdf.text;
  EXPECT_NE(pdf.text.find("Remaining Cash : ₹ -1497.000"), std::string::npos) << pdf.text;
  // the table as it always was: no shop's head, no words
  EXPECT_EQ(pdf.text.find(shop_name), std::string::npos) << pdf.text;
  EXPECT_EQ(pdf.text.find("Rupees"), std::string::npos) << pdf.text;
  EXPECT_TRUE(all_shipped(pdf.fonts));
}

TEST_F(PrintTest, ALongA5InvoiceRunsOverNumberedSheets) {
  seed(40);
  if (HasFatalFailure()) return;
  const auto pdf = print("A5 invoice");
  EXPECT_NE(pdf.info.find("Pages:           3\n"), std::string::npos) << pdf.info;
  EXPECT_NE(pdf.info.find("(A5)"), std::string::npos) << pdf.info;
  for (const auto* shown : {"Page 1 / 3", "Page 2 / 3", "Page 3 / 3"})
    EXPECT_NE(pdf.text.find(shown), std::string::npos) << shown << " in: " << pdf.text;
  // every line, once
  const std::regex line_figures("10\\.000 91\\.6 9\\.160");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.text.begin(), pdf.text.end(), line_figures),
                          std::sregex_iterator()),
            40)
      << pdf.text;
  // the totals and the words once, at the end
  EXPECT_GT(pdf.text.find(words), pdf.text.find("Page 2 / 3"));
  EXPECT_TRUE(all_shipped(pdf.fonts));
}

TEST_F(PrintTest, TheStatementAndTheDuesListPrintInTheShippedFontOnNumberedPages) {
  seed(3);
  if (HasFatalFailure()) return;
  const auto statement = print_by("statement", print_statement());
  EXPECT_NE(statement.info.find("Pages:           1\n"), std::string::npos) << statement.info;
  for (const auto* shown : {"Shree Ganesh Jewellers", "Statement of सीता", "Closing balance"})
    EXPECT_NE(statement.text.find(shown), std::string::npos) << shown << " in: " << statement.text;
  EXPECT_TRUE(all_shipped(statement.fonts));

  // the dues list runs over several numbered pages
  ASSERT_EQ(run("seed_dues.js", std::string(seed_dues)), "ready");
  const auto dues = print_by("dues", print_dues());
  std::smatch pages;
  ASSERT_TRUE(std::regex_search(dues.info, pages, std::regex(R"(Pages:\s+(\d+))"))) << dues.info;
  const int count = std::stoi(pages[1]);
  EXPECT_GE(count, 2) << dues.text;
  for (int page = 1; page <= count; ++page) {
    const auto number = "Page " + std::to_string(page) + " / " + std::to_string(count);
    EXPECT_NE(dues.text.find(number), std::string::npos) << number << " in: " << dues.text;
  }
  for (const auto* shown : {"Customer 3 ", "Customer 81 ", "गीता"})
    EXPECT_NE(dues.text.find(shown), std::string::npos) << shown << " in: " << dues.text;
  EXPECT_TRUE(all_shipped(dues.fonts));
}

}  // namespace
}  // namespace varnello::testing
